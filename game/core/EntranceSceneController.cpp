/*
 * Lists the handlers that can be reached by name and carries out the last one, which passes from
 * the entrance to the loading screen. Its two steps run in separate Attempts, so a fault in one
 * does not stop the other.
 */
#include "game/core/EntranceSceneController.h"

#include "game/core/Attempt.h"

const engine::MessageTable& EntranceSceneController::Messages() const {
  using C = EntranceSceneController;
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("PlayCharacterTalkingAnimation", &C::PlayCharacterTalkingAnimation),
      engine::Message("PlayCharacterIdleAnimation", &C::PlayCharacterIdleAnimation),
      engine::Message("PlayCharacterJumpAnimation", &C::PlayCharacterJumpAnimation),
      engine::Message("PlayCharacterWalkAnimation", &C::PlayCharacterWalkAnimation),
      engine::Message("PlayCharacterTurnSitAnimation", &C::PlayCharacterTurnSitAnimation),
      engine::Message("ActivateMainMenu", &C::ActivateMainMenu),
  });
  return table;
}

void EntranceSceneController::ActivateMainMenu() {
  Attempt("Showing the loading screen", [&] { loadingScreen->SetActive(true); });
  // The stage is this object's parent, so the character goes off with it; the loading screen is
  // switched on first.
  Attempt("Hiding the entrance stage", [&] {
    engine::SceneObject* stage = Object().Parent();
    if (!stage) throw engine::MissingObject("the character stands on no stage");
    stage->SetActive(false);
  });
}
