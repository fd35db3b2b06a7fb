#pragma once

#include <vector>

#include "engine/component.h"

// On the hand of the design step: once every slot holds a piece, the hand care is told a
// moment later, once.
class NailCounter : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> nailColliders;
  static engine::Ref<NailCounter> instance;
  bool updateStopper = true;

 protected:
  void Start() override;
  void Step() override;

 private:
  bool EverySlotFilled() const;
  engine::Routine TellTheHandCare();
};
