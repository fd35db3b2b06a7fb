#pragma once

#include "engine/component.h"
#include "engine/scene_object.h"
#include "engine/ui_image.h"

// The small rounded meter under the phase's instruction line: how far the running phase
// is towards its end, for the phases that count touched spots or measure coverage. It
// fills smoothly and stays hidden for phases that end otherwise.
class PhaseProgressMeter : public engine::Component {
 public:
  // How fast the fill catches up with the progress, in shares of the gap per second.
  static constexpr float kCatchUp = 8.0f;

  engine::Ref<engine::SceneObject> track;
  engine::Ref<engine::Image> fill;

 protected:
  void LateStep() override;

 private:
  float shown_ = 0.0f;
};
