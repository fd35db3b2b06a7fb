#pragma once

#include "engine/input.h"

// What the finger did this frame on the scene. A touch that goes down on the interface
// (Next, the home button) is a press, not a stroke: none of its frames count here.
struct SceneTouch {
  bool began = false;
  bool held = false;
  bool ended = false;
  float movedX = 0.0f;
  float movedY = 0.0f;
};

class SceneFinger {
 public:
  SceneTouch Read(const engine::InputState& input);

 private:
  bool onScene_ = false;
};
