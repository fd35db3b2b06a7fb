/*
 * Polls a condition between single frames, yielding after each so other threads can run.
 */
#include "tests/support/wall_clock_wait.h"

#include <chrono>
#include <thread>

namespace testing_support {

bool RunFramesUntil(TestWorld& game, const std::function<bool()>& condition, double wallSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (!condition()) {
    // Checked after the condition, so one already true succeeds even with zero seconds.
    if (std::chrono::steady_clock::now() > deadline) return false;
    game.Frames(1);
    std::this_thread::yield();
  }
  return true;
}

}  // namespace testing_support
