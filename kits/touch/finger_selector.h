#pragma once

#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/component.h"

namespace touch {

// Selects what a finger goes down on: the Selectable of the nearest collider under the
// finger, on the collider's object or one above it. It sits on the scene's touch input
// object, so hiding that object stops selection by touch.
class FingerSelector : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;  // none: the main camera
  engine::LayerMask layers = engine::kAllLayers;

  // Before the game's steps, so they see this frame's selection.
  int ExecutionOrder() const override { return -100; }

 protected:
  void Step() override;
};

}  // namespace touch
