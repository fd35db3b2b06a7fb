/*
 * Steps a world by whole frames until a count, a span of clock time or a condition is met; a quit
 * request stops each loop.
 */
#include "engine/runner.h"

#include <cmath>

namespace engine {

void Runner::RunFrames(int frames) {
  for (int i = 0; i < frames && !quit_; ++i) world_.Frame();
}

void Runner::RunSeconds(double gameSeconds) {
  const Clock& clock = world_.Time();
  const double step = clock.fixedDeltaTime;
  // The small margin keeps rounding in the summed time from costing an extra frame.
  const double end = clock.time + gameSeconds - 1e-7;
  // Ends the loop when the clock stands still: 1 second at a step of 0.25 allows 4 + 1 = 5 frames.
  const auto frameBudget = static_cast<long long>(std::ceil(std::max(0.0, gameSeconds) / step)) + 1;
  long long frames = 0;
  do {
    world_.Frame();
    ++frames;
  } while (!quit_ && clock.time < end && frames < frameBudget);
}

bool Runner::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
  const Clock& clock = world_.Time();
  const double end = clock.unscaledTime + timeoutSeconds;
  while (!quit_ && clock.unscaledTime < end) {
    world_.Frame();
    if (condition()) return true;
  }
  return false;
}

}  // namespace engine
