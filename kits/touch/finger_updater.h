#pragma once

#include "engine/component.h"

namespace touch {

// Every frame, hands the fingers to the enabled ManualTranslators of its object: the
// fingers of the object's Selectable while it is selected (none while it is not), or
// every finger on the screen when the object has no Selectable. Switching the updater off
// is how an activity stops a tool from following the finger.
class FingerUpdater : public engine::Component {
 public:
  // After the game's steps, which select and deselect tools during the frame.
  int ExecutionOrder() const override { return 100; }

 protected:
  void Step() override;
};

}  // namespace touch
