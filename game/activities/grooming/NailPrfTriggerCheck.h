#pragma once

#include "engine/component.h"

// On each nail piece dragged out of the panel: a piece let go before it found a free
// slot is gone.
class NailPrfTriggerCheck : public engine::Component {
 public:
  bool isCollision = false;

 protected:
  void Step() override;
};
