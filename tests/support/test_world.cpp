/*
 * Owns a world with its runner and turns touches into scripted input, one frame for each step. A
 * tap therefore takes two frames, and a drag along 3 points four: the press, two moves and the
 * release.
 */
#include "tests/support/test_world.h"

#include "kits/haptics/haptics.h"

namespace testing_support {

TestWorld::TestWorld(uint64_t seed) : seed_(seed) {
  // Both logs are shared between worlds, so an earlier test's entries would be counted in this
  // one. Restart does not clear them.
  engine::DebugLog::Clear();
  haptics::PulseLog::Clear();
  Restart();
}

TestWorld::~TestWorld() {
  runner_.reset();
  world_.reset();
}

void TestWorld::Restart() {
  // The runner is built on a reference to the world, so it goes first.
  runner_.reset();
  world_.reset();
  world_ = std::make_unique<engine::World>(engine::World::Options{directory_.Path(), seed_});
  runner_ = std::make_unique<engine::Runner>(*world_);
}

void TestWorld::Press(engine::Vec2 screen, int finger) {
  world_->Script().Down(finger, screen);
  Frames(1);
}

void TestWorld::MoveTo(engine::Vec2 screen, int finger) {
  world_->Script().Move(finger, screen);
  Frames(1);
}

void TestWorld::Release(engine::Vec2 screen, int finger) {
  world_->Script().Up(finger, screen);
  Frames(1);
}

void TestWorld::Tap(engine::Vec2 screen, int finger) {
  Press(screen, finger);
  Release(screen, finger);
}

void TestWorld::Drag(const std::vector<engine::Vec2>& path, int finger) {
  if (path.empty()) return;
  Press(path.front(), finger);
  for (size_t i = 1; i < path.size(); ++i) MoveTo(path[i], finger);
  Release(path.back(), finger);
}

}  // namespace testing_support
