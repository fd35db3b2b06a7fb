#pragma once

#include "engine/component.h"
#include "engine/ui_event.h"

// Calls bound in the scene, run each time its object is shown: what a panel sets going
// when it opens.
class ShownEvent : public engine::Component {
 public:
  engine::UiEvent<> onShown;

 protected:
  void OnEnabled() override { onShown.Invoke(*this); }
};
