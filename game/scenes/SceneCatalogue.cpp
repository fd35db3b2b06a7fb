/*
 * Registers the game's scenes and activity templates with the world, and names the scene to start
 * in.
 */
#include "game/scenes/SceneCatalogue.h"

#include "game/activities/framework/ActivityCatalogue.h"
#include "game/scenes/EntranceScene.h"
#include "game/scenes/GameCalendar.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ServicesScene.h"
#include "game/scenes/VirtualPetScene.h"

void RegisterGameScenes(engine::World& world) {
  RegisterServicesScene(world, scene_index::kServicesScene);
  RegisterEntranceScene(world, scene_index::kEntranceScene);
  activity_catalogue::RegisterTemplates(world);
  // The calendar goes in as a function, so the main scene can be built with a different one.
  RegisterMainScene(world, scene_index::kMainScene, GameCalendar);
  RegisterVirtualPetScene(world, scene_index::kVirtualPetScene);
}

const char* FirstSceneName() { return kServicesSceneName; }
