#pragma once

#include "engine/ui_control.h"
#include "engine/ui_event.h"

namespace engine {

// Runs its click listeners when a finger goes down and comes up on it while it may be used.
class Button : public UiControl {
 public:
  UiEvent<> onClick;

 protected:
  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
