#include "game/scenes/SceneCatalogue.h"

#include "game/scenes/GameCalendar.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ServicesScene.h"

void RegisterGameScenes(engine::World& world) {
  // Until the entrance scene exists, the services scene hands over to the main scene.
  RegisterServicesScene(world, scene_index::kServicesScene, scene_index::kMainScene);
  RegisterMainScene(world, scene_index::kMainScene, GameCalendar);
}

const char* FirstSceneName() { return kServicesSceneName; }
