#pragma once

#include "engine/component.h"

// Fills the image on its object from empty to full over a number of seconds of real
// time from when it is first shown: a bar that says the wait has an end.
class FillOverTime : public engine::Component {
 public:
  float seconds = 1.0f;

 protected:
  void Step() override;

 private:
  float elapsed_ = 0.0f;
};
