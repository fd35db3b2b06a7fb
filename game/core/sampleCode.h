#pragma once

#include "engine/component.h"

// Hides its object when the player presses on it (on its collider, through the main
// camera).
class sampleCode : public engine::Component {
 protected:
  void Step() override;
};
