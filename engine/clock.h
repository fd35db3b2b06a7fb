#pragma once

#include <cstdint>

namespace engine {

// Game time (scaled) and real time (unscaled) of the frame loop. Headless runs advance
// real time by the fixed step too, so every run with the same input is the same run.
struct Clock {
  double time = 0.0;               // scaled seconds since start
  double unscaledTime = 0.0;       // real seconds since start
  float deltaTime = 0.0f;          // scaled length of this frame
  float unscaledDeltaTime = 0.0f;  // real length of this frame
  float timeScale = 1.0f;
  float fixedDeltaTime = 1.0f / 60.0f;
  int64_t frameCount = 0;

  void Advance(double realDelta);
  void SetTimeScale(float scale);
};

}  // namespace engine
