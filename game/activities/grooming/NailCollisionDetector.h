#pragma once

#include "engine/colliders.h"
#include "engine/component.h"

// A nail slot of the hand care's design step. The first piece that touches it is the
// slot's: when the finger lets go it settles into the slot's place; a piece that comes to
// a slot already holding one is thrown away.
class NailCollisionDetector : public engine::Component {
 public:
  engine::Vec3 position{0.0f};
  engine::Vec3 Rotation{0.0f};
  engine::Ref<engine::SceneObject> Nail;
  bool HIT = false;
  int counter = 0;

 protected:
  void Step() override;
  void OnCollisionEnter(const engine::Collision& contact) override;
  void OnCollisionExit(const engine::Collision& contact) override;
};
