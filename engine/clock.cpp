/*
 * Adds each frame's real length to real time, and that length times the time scale to game time.
 */
#include "engine/clock.h"

#include <cmath>

#include "engine/debug_log.h"

namespace engine {

void Clock::Advance(double realDelta) {
  // A non-finite or negative step counts as zero, but the frame is still counted.
  if (!std::isfinite(realDelta) || realDelta < 0.0) realDelta = 0.0;
  unscaledDeltaTime = static_cast<float>(realDelta);
  deltaTime = static_cast<float>(realDelta * timeScale);
  unscaledTime += realDelta;
  time += realDelta * timeScale;
  ++frameCount;
}

void Clock::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) {
    DebugLog::Error("Clock: time scale must be a finite number of at least 0");
    return;
  }
  timeScale = scale;
}

}  // namespace engine
