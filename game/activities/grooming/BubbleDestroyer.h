#pragma once

#include "engine/component.h"
#include "engine/routine.h"

// Added to a bubble blob that must vanish: it shrinks away, then goes.
class BubbleDestroyer : public engine::Component {
 public:
  void Destroyer(float time);

 private:
  engine::Routine ShrinkAndGo(float time);
};
