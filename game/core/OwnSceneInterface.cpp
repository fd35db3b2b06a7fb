/*
 * Takes the player back to the main scene from a scene of its own. When the visit resumes the
 * level, the mark is set on LevelManager before the load, and a failure to set it does not stop
 * the return.
 */
#include "game/core/OwnSceneInterface.h"

#include "engine/singleton.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/LevelManager.h"

engine::Ref<OwnSceneInterface> OwnSceneInterface::instance;

const engine::MessageTable& OwnSceneInterface::Messages() const {
  static const engine::MessageTable table(&Component::Messages(),
                                          {engine::Message("HomeButton", &OwnSceneInterface::HomeButton)});
  return table;
}

void OwnSceneInterface::Wake() { engine::ClaimSingleton(instance, *this); }

void OwnSceneInterface::HomeButton() {
  if (resumesLevel) Attempt("Marking the return to the level", [] { LevelManager::Instance->isNewSceneLoaded = true; });
  GetWorld().Scenes().Load("MainScene");
}
