#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "app/autoplay/scripted_finger.h"
#include "engine/audio.h"
#include "game/core/LevelManager.h"
#include "tests/support/main_scene_game.h"

namespace testing_support {

// A level that opens with one of the hair activities, played through a finger and the
// interface's buttons; a stand-in activity follows, so the hair activity's end shows as
// the next spawn.
class HairLevel {
 public:
  explicit HairLevel(MainSceneGame::LevelPlan levels)
      : play(std::move(levels)), finger(play.game.World(), play.game.Runner()) {}

  MainSceneGame play;
  ScriptedFinger finger;

  double Now() { return play.game.World().Time().time; }
  // Plays on until the condition holds; the game time it first held at.
  double When(const std::function<bool()>& condition, double timeout = 10.0) {
    EXPECT_TRUE(finger.WaitFor(condition, timeout));
    return Now();
  }
  size_t Plays(std::string_view clip) { return play.game.World().Module<engine::AudioMixer>().Plays().Count(clip); }
  bool NextActivityRuns() {
    const engine::SceneObject* current = LevelManager::Instance->currentactivity.Get();
    return current && current->Name() == "TestActivity2D(Clone)";
  }
};

}  // namespace testing_support
