#pragma once

#include "engine/component.h"

// Turns the cat to face the salon camera when the main scene starts.
class CatRotator : public engine::Component {
 protected:
  void Start() override;
};
