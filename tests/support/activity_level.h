#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "app/autoplay/scripted_finger.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "tests/support/main_scene_game.h"

namespace testing_support {

// A level of activities in the salon, played as a player plays it: the game on a fresh
// data directory, and one finger that feeds its input frame by frame.
class ActivityLevel {
 public:
  explicit ActivityLevel(MainSceneGame::LevelPlan levels, uint64_t seed = 1)
      : play(std::move(levels), 30, seed), finger(play.game.World(), play.game.Runner(), seed) {}

  MainSceneGame play;
  ScriptedFinger finger;

  double Now();
  // Plays frames until the condition holds, and gives the game time then; a condition
  // that never comes within the timeout fails the test.
  double When(const std::function<bool()>& condition, double timeout = 10.0);
  // How often a clip was played so far.
  size_t Plays(std::string_view clip);
  // Where a point of the world is on the screen, through the main camera.
  engine::Vec2 OnScreen(engine::Vec3 world);
};

bool Shown(const engine::Ref<engine::SceneObject>& object);

}  // namespace testing_support
