/*
 * Hosts the main scene for a test and ties the game's static services to it. Construction
 * registers the scene and the event collector, Boot loads the scene, and Relaunch does both again
 * on a new world. The analytics and remote config managers are reset before each registration and
 * again on destruction.
 */
#include "tests/support/main_scene_game.h"

#include <algorithm>

#include "game/scenes/MainScene.h"
#include "tests/support/scripted_ads.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"

namespace testing_support {

MainSceneGame::MainSceneGame(LevelPlan levels, int days, uint64_t seed)
    : game(seed), levels_(std::move(levels)), days_(days) {
  // The count is static, so it would carry over from an earlier test; Relaunch leaves it running.
  TestActivity::prepared = 0;
  Register();
}

MainSceneGame::~MainSceneGame() {
  AnalyticsManager::ResetForLaunch();
  RemoteConfigManager::ResetForLaunch();
}

void MainSceneGame::Register() {
  AnalyticsManager::ResetForLaunch();
  RemoteConfigManager::ResetForLaunch();
  AnalyticsManager::callObservers.push_back([this](const std::string& name) { events.push_back(name); });
  engine::World& world = game.World();
  RegisterTestActivities(world);
  // The facade comes from the services scene in the game; here it is made at once.
  ScriptedAds::Facade();
  const LevelPlan levels = levels_;
  const int days = days_;
  RegisterMainScene(world, 2, [this, levels, days](engine::World& w) {
    auto calendar = TestCalendar(w, days, levels);
    // The hook is looked up when this callback runs, not when it is registered.
    if (adjustCalendar) adjustCalendar(calendar);
    return calendar;
  });
}

void MainSceneGame::Boot() {
  game.World().Scenes().Load("MainScene");
  game.Frames(2);
}

void MainSceneGame::Relaunch() {
  // The new world knows no templates or scenes, so registering must come before the load. The
  // collected events are kept and go on growing across launches.
  game.Restart();
  Register();
  Boot();
}

bool MainSceneGame::HasEvent(const std::string& name) const {
  return std::find(events.begin(), events.end(), name) != events.end();
}

int MainSceneGame::CountEvent(const std::string& name) const {
  return static_cast<int>(std::count(events.begin(), events.end(), name));
}

}  // namespace testing_support
