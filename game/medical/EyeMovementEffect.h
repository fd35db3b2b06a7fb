#pragma once

#include "engine/component.h"

// On each of the cat's eyes: while active it turns the eye towards its target, within
// the eye's limits when it has them.
class EyeMovementEffect : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  bool isActive = false;
  float minimumX = 0.0f;
  float maximumX = 0.0f;
  float minimumY = 0.0f;
  float maximumY = 0.0f;
  bool isMovementRestricted = false;

 protected:
  void Step() override;
};
