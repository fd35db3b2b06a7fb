#pragma once

#include "engine/component.h"
#include "engine/math.h"

// Keeps a box of the canvas over a thing of the scene, as the main camera sees it, so a
// hint points at its tool wherever the boards and the camera have moved it.
class ScreenMarker : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  engine::Vec2 offset{0.0f};  // canvas units from the target's point on the screen

 protected:
  void LateStep() override;
};
