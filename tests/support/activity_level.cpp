/*
 * Reads the running game for tests of activities: its clock, its record of played clips and its
 * main camera.
 */
#include "tests/support/activity_level.h"

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/camera.h"

namespace testing_support {

double ActivityLevel::Now() { return play.game.World().Time().time; }

double ActivityLevel::When(const std::function<bool()>& condition, double timeout) {
  // A timeout marks the test as failed but does not stop it, so the time returned is then merely
  // the time of giving up.
  EXPECT_TRUE(finger.WaitFor(condition, timeout));
  return Now();
}

size_t ActivityLevel::Plays(std::string_view clip) {
  return play.game.World().Module<engine::AudioMixer>().Plays().Count(clip);
}

engine::Vec2 ActivityLevel::OnScreen(engine::Vec3 world) {
  return engine::Vec2(engine::Camera::Main(play.game.World())->WorldToScreenPoint(world));
}

bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

}  // namespace testing_support
