#pragma once

#include "engine/animator.h"
#include "engine/component.h"

// A knife lying by the paw: pressed, it plays its animation; let go, it glides back to
// where it lay.
class KnifeController : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  bool mousedown = false;
  engine::Vec3 startPos{0.0f};

 protected:
  void Start() override;
  void Step() override;

 private:
  bool PressedOnMe();
};
