#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/ui_image.h"

// The receiver of the scenes' animation events: every handler is reached by name from
// an animation, and one whose target is absent does nothing.
class AnimationController : public engine::Component {
 public:
  engine::Ref<engine::Image> thermometerImage;
  engine::Ref<engine::AudioSource> _eyeDropSound;

  void AnimationReset();
  void playScene();
  void InGameLaodingComplete();
  void ClockAnimationEnd();
  void dryIndicationCaller() {}
  void AnimationSpeedDecrease() { SetSpeed(0.2f); }
  void AnimationSpeedIncrease() { SetSpeed(0.5f); }
  void AnimationSpeedControl(float speed) { SetSpeed(speed); }
  void EyeDropSoundPlay();

  // The face sheets: slid in, peeled off, gone. The pimple mask uses the same clips and
  // is told here too once it is in the game.
  void FaceStickerIn();
  void FaceStickerOut();
  void FaceStencilFinisher();
  // The end of the back-hair scissors' clip: the cut offers its Done button.
  void CuttingDone();
  // The medical visit's eye drops, syrup and thermometer reading; nothing outside it.
  void EyeDropSoundTwo();
  void syrpDrinkSound();
  void DisbleThermometer();

  const engine::MessageTable& Messages() const override;

 protected:
  void Step() override;

 private:
  void SetSpeed(float speed);
};
