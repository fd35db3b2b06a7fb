#pragma once

#include <functional>

#include "engine/world.h"

namespace engine {

// Owns the loop of a world: the executable, the tests and the scripted players all
// move time forward through it.
class Runner {
 public:
  explicit Runner(World& world) : world_(world) {}

  void RunFrames(int frames);
  // Runs frames until this much game time has passed (at least one frame). With the
  // game paused it stops after the same number of frames the time would have taken.
  void RunSeconds(double gameSeconds);
  // Runs frames until the condition holds, checked after every frame; false when the
  // timeout (in real seconds of frames) ran out first.
  bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds);

  void RequestQuit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }

 private:
  World& world_;
  bool quit_ = false;
};

}  // namespace engine
