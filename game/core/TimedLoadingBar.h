#pragma once

#include "engine/component.h"
#include "engine/ui_image.h"

// A loading bar that fills over a fixed time, whatever is really being loaded; what
// happens once it is full is up to the screen that shows it.
class TimedLoadingBar : public engine::Component {
 public:
  engine::Ref<engine::Image> loadingBarFill;
  float totalTime = 10.0f;
  float timer = 0.0f;

 protected:
  void Step() override;
  // Called on every frame after the bar has filled.
  virtual void WhenFull() = 0;
};
