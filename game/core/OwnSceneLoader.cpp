#include "game/core/OwnSceneLoader.h"

#include <string>

#include "engine/debug_log.h"
#include "engine/world.h"
#include "game/core/LevelManager.h"

void OwnSceneLoader::Start() {
  // The spawn that comes with the return from this scene stays in the salon: the level
  // goes on with its next activity a moment later.
  if (const LevelManager* levels = LevelManager::Instance.Get(); levels && levels->ResumingAfterOwnScene()) {
    engine::DebugLog::Info(std::string("Back from ") + scene_ + ": the level goes on in the salon");
    return;
  }
  Load();
}

void OwnSceneLoader::Load() { GetWorld().Scenes().Load(scene_); }
