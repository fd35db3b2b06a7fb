#pragma once

#include <memory>

#include "engine/debug_log.h"
#include "engine/runner.h"
#include "engine/settings_store.h"
#include "engine/world.h"
#include "tests/support/temp_directory.h"

namespace testing_support {

// A world on a fresh data directory with a fixed seed, and the means to play it:
// advance frames or seconds, and feed fingers through the scripted input.
class TestWorld {
 public:
  explicit TestWorld(uint64_t seed = 1);
  ~TestWorld();

  engine::World& World() { return *world_; }
  engine::Runner& Runner() { return *runner_; }
  engine::SettingsStore& Settings() { return world_->Settings(); }
  const std::filesystem::path& DataDirectory() const { return directory_.Path(); }

  void Frames(int count) { runner_->RunFrames(count); }
  void Seconds(double gameSeconds) { runner_->RunSeconds(gameSeconds); }

  // Touch on screen points: a press and release a frame apart, or a drag along points.
  void Tap(engine::Vec2 screen, int finger = 0);
  void Press(engine::Vec2 screen, int finger = 0);
  void MoveTo(engine::Vec2 screen, int finger = 0);
  void Release(engine::Vec2 screen, int finger = 0);
  void Drag(const std::vector<engine::Vec2>& path, int finger = 0);

  // Throws the world away and makes a new one on the same data directory, as a
  // player quitting and starting the game again would.
  void Restart();

 private:
  TempDirectory directory_;
  uint64_t seed_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::Runner> runner_;
};

}  // namespace testing_support
