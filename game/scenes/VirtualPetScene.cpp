#include "game/scenes/VirtualPetScene.h"

#include "game/scenes/OwnScenePlaceholder.h"

void RegisterVirtualPetScene(engine::World& world, int buildIndex) {
  world.Scenes().Register("VIrtual Pet", buildIndex,
                          [](engine::Scene& scene) { BuildOwnScenePlaceholder(scene, "Pet Room", false); });
}
