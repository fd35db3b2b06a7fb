#include "game/scenes/MedicalScene.h"

#include "game/scenes/OwnScenePlaceholder.h"

void RegisterMedicalScene(engine::World& world, int buildIndex) {
  world.Scenes().Register("Medical scene", buildIndex,
                          [](engine::Scene& scene) { BuildOwnScenePlaceholder(scene, "Doctor Visit", true); });
}
