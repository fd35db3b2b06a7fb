#pragma once

#include <string_view>

#include "engine/audio.h"
#include "engine/settings_store.h"
#include "game/core/UIManager.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/test_activity.h"
#include "tests/support/ui_driver.h"

// What the coin and shop suites share: the main scene on its title screen, where the
// shop and the free coins are reached, and the means to press and read it.
namespace shop_rig {

using testing_support::MainSceneGame;

inline bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// A start that shows the title rather than playing at once, run until the intro has
// brought the play button in and nothing covers the title any more.
inline void BootToTitle(MainSceneGame& play, int coins = 0) {
  play.game.Settings().SetInt("HomeButtonState", 1);
  play.game.Settings().SetInt("coins", coins);
  play.Boot();
  play.game.Runner().RunUntil([] { return Shown(UIManager::instance->PlayButton); }, 10.0);
}

// The same start again after the player quit the game.
inline void RelaunchToTitle(MainSceneGame& play) {
  play.game.Settings().SetInt("HomeButtonState", 1);
  play.Relaunch();
  play.game.Runner().RunUntil([] { return Shown(UIManager::instance->PlayButton); }, 10.0);
}

// A tap on the middle of the object, as a finger would give it.
inline bool Tap(MainSceneGame& play, const engine::SceneObject& object) {
  const auto centre = testing_support::ScreenCentre(object);
  if (!centre || !object.ActiveInHierarchy()) return false;
  play.game.Tap(*centre);
  return true;
}

// Plays the one activity of the level and waits on the finish panel until the level's
// reward has been drawn; gives the reward.
inline int FinishLevel(MainSceneGame& play) {
  using testing_support::TestActivity;
  if (!play.game.Runner().RunUntil([] { return static_cast<bool>(TestActivity::instance); }, 5.0)) return -1;
  if (!play.Press("TestDoneButton")) return -1;
  if (!play.game.Runner().RunUntil([] { return Shown(UIManager::instance->finishPanel); }, 15.0)) return -1;
  play.game.Seconds(2.1);
  return UIManager::instance->ActivityCoinsEarned;
}

inline size_t Plays(MainSceneGame& play, std::string_view clip) {
  return play.game.World().Module<engine::AudioMixer>().Plays().Count(clip);
}

}  // namespace shop_rig
