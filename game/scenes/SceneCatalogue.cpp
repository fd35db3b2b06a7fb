#include "game/scenes/SceneCatalogue.h"

#include "game/scenes/GameCalendar.h"
#include "game/scenes/MainScene.h"

void RegisterGameScenes(engine::World& world) {
  RegisterMainScene(world, scene_index::kMainScene, GameCalendar);
}

const char* FirstSceneName() { return "MainScene"; }
