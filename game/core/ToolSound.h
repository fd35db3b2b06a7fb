#pragma once

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"

// Plays a tool's sound while a finger holds a plucker, and stops it when the finger lifts.
class ToolSound : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> toolSound;
  engine::Ref<engine::Camera> mainCamera;

 protected:
  void Start() override;
  void Step() override;

 private:
  void PlayIfOnPlucker(engine::Vec2 screen);
};
