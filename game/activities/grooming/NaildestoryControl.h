#pragma once

#include "engine/colliders.h"
#include "engine/component.h"

// The bin of the design step: a piece dragged into it is thrown away.
class NaildestoryControl : public engine::Component {
 public:
  bool destroy = false;
  engine::Ref<engine::SceneObject> Nail;

 protected:
  void Step() override;
  void OnCollisionEnter(const engine::Collision& contact) override;
};
