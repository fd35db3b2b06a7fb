#include "game/scenes/CleaningScene.h"

#include "game/scenes/OwnScenePlaceholder.h"

void RegisterCleaningScene(engine::World& world, int buildIndex) {
  world.Scenes().Register("CleaningScene", buildIndex,
                          [](engine::Scene& scene) { BuildOwnScenePlaceholder(scene, "Bath Time", true); });
}
