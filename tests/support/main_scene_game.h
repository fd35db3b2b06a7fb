#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/test_activity.h"
#include "tests/support/test_world.h"
#include "tests/support/ui_driver.h"

namespace testing_support {

// The main scene on a fresh data directory, with the test activities in its calendar
// and every analytics event the game reports collected in order.
class MainSceneGame {
 public:
  using LevelPlan = std::vector<std::vector<std::string>>;

  explicit MainSceneGame(LevelPlan levels = {{"TestActivity"}}, int days = 30, uint64_t seed = 1);
  // So that `{{"A", "B"}}` reads as one level of two activities.
  MainSceneGame(std::initializer_list<std::vector<std::string>> levels, int days = 30, uint64_t seed = 1)
      : MainSceneGame(LevelPlan(levels), days, seed) {}
  MainSceneGame(const MainSceneGame&) = delete;
  MainSceneGame& operator=(const MainSceneGame&) = delete;
  ~MainSceneGame();

  // Loads "MainScene" and runs its first frame of starts.
  void Boot();
  // Quits and starts the game again on the same data directory, into the main scene.
  void Relaunch();

  TestWorld game;
  std::vector<std::string> events;

  // Changes the calendar the main scene is built with (flags, dialogue) before Boot.
  std::function<void(std::vector<calendar::Days>&)> adjustCalendar;

  bool HasEvent(const std::string& name) const;
  int CountEvent(const std::string& name) const;
  bool Press(std::string_view button) { return PressButton(game, button); }
  int StoredInt(const char* key) { return game.Settings().GetInt(key); }

 private:
  void Register();
  LevelPlan levels_;
  int days_;
};

}  // namespace testing_support
