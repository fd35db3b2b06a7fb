#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/debug_log.h"
#include "engine/world.h"
#include "kits/tween/sequence.h"
#include "kits/tween/transform_tweens.h"
#include "kits/tween/tween_runner.h"
#include "kits/tween/value_tweens.h"
#include "tests/support/test_world.h"

namespace tween_testing {

// One world with a cat in it; frames are the fixed 1/60 s, so 30 frames are half a second.
class TweenTest : public ::testing::Test {
 protected:
  testing_support::TestWorld play;
  engine::SceneObject& cat = play.World().CreateObject("Cat");
  std::vector<std::string> events;

  float CatX() const { return cat.transform.LocalPosition().x; }
  tween::TweenRunner& Runner() { return tween::Tweens(play.World()); }
  // A callback that writes its name into `events`.
  tween::Motion::Callback Note(std::string name) {
    return [this, name] { events.push_back(name); };
  }
  size_t Errors() const { return engine::DebugLog::Count(engine::LogLevel::Error); }
};

}  // namespace tween_testing
