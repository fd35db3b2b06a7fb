#pragma once

#include "engine/component.h"

namespace touch {

// Keeps its object's local position within a range on each axis it limits, every frame
// while it is enabled: a tool pushed past an edge slides along it. Activities switch it
// on while the tool is in use and off before they tween the tool away.
class LocalPositionConstraint : public engine::Component {
 public:
  struct Range {
    bool limited = false;
    float min = 0.0f;  // the ends may be given either way round
    float max = 0.0f;
  };
  Range x, y, z;

  // After everything else has moved the object this frame, tweens included.
  int ExecutionOrder() const override { return 1000; }

 protected:
  void LateStep() override;
};

}  // namespace touch
