#pragma once

#include <string_view>

#include "engine/animator.h"
#include "engine/component.h"

// The entrance's character: each of its moves is started by an event at the end of the
// one before, and the last one opens the loading screen.
class EntranceSceneController : public engine::Component {
 public:
  engine::Ref<engine::Animator> mainCharacterAnimator;
  engine::Ref<engine::SceneObject> loadingScreen;

  void PlayCharacterTalkingAnimation() { Play("Sad Talking"); }
  void PlayCharacterIdleAnimation() { Play("Idle"); }
  void PlayCharacterJumpAnimation() { Play("Jump"); }
  void PlayCharacterWalkAnimation() { Play("Walk"); }
  void PlayCharacterTurnSitAnimation() { Play("Turn and sit"); }
  void ActivateMainMenu();

  const engine::MessageTable& Messages() const override;

 private:
  void Play(std::string_view state) { mainCharacterAnimator->Play(state); }
};
