#include "game/activities/framework/ActivityCatalogue.h"
#include "game/scenes/CleaningScene.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/activities/SoapBathTemplate.h"

namespace {

ActivityRecord SoapBathRecord() {
  ActivityRecord record;
  record.name = "LoadCleaningScene";
  record.registerTemplate = [](engine::World& world) {
    RegisterLoadCleaningSceneTemplate(world);
    RegisterCleaningScene(world, scene_index::kCleaningScene);
  };
  record.ending = ActivityEnding::OwnScene;
  return record;
}

const ActivityRegistration registration{SoapBathRecord()};

}  // namespace
