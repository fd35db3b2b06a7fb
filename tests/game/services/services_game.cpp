/*
 * Runs the services scene in a test world and records what the remote-configuration events hand
 * out. Construction resets the services' static state and registers the scenes; Boot then
 * subscribes the recorders and loads the first scene, and the Run methods step frames until a time
 * or a condition is reached. Restart registers everything again and leaves it to the caller to
 * boot. The log helpers search the shared debug log.
 */
#include "tests/game/services/services_game.h"

#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/ServicesScene.h"
#include "game/services/RemoteConfigController.h"
#include "game/services/ads/MainThreadDispatcher.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace services_test {

ServicesGame::ServicesGame() { Register(); }

// Boot leaves lambdas holding this object's address in static events, so the statics are reset
// before the members are destroyed.
ServicesGame::~ServicesGame() {
  AnalyticsManager::ResetForLaunch();
  RemoteConfigManager::ResetForLaunch();
}

void ServicesGame::Register() {
  MainThreadDispatcher::ResetForLaunch();
  AnalyticsManager::ResetForLaunch();
  RemoteConfigManager::ResetForLaunch();
  engine::World& world = game.World();
  RegisterServicesScene(world, scene_index::kServicesScene);
  world.Scenes().Register("MainScene", scene_index::kEntranceScene, [](engine::Scene& scene) {
    scene.CreateObject("GAMEMANAGER").AddComponent<RemoteConfigController>().adOnlyOnNextButton = "adOnlyOnNextButton";
  });
}

void ServicesGame::Boot() {
  // The reference captured here is bound to the member vector itself, so the recorder stays valid
  // after sight has returned.
  auto sight = [this](std::vector<ConfigSighting>& into) {
    return [this, &into](const RemoteConfigManager::ConfigHandle& handle) {
      const engine::Clock& clock = game.World().Time();
      into.push_back({handle, std::this_thread::get_id(), clock.frameCount, clock.unscaledTime});
    };
  };
  // Subscribed before the scene is loaded, so that the first event cannot be missed.
  RemoteConfigManager::FirebaseRemoteConfigLoadedEvent.push_back(sight(loaded));
  RemoteConfigManager::FirebaseRemoteConfigUpdatedEvent.push_back(sight(updated));
  game.World().Scenes().Load(kServicesSceneName);
  // The load itself, then the scene's first frame.
  game.Frames(2);
}

void ServicesGame::Restart() {
  loaded.clear();
  updated.clear();
  // Comes before Register, which adds the scenes to the world the restart leaves in place.
  game.Restart();
  Register();
}

void ServicesGame::RealSeconds(double seconds) { RunToRealTime(game.World().Time().unscaledTime + seconds); }

// Whole frames are run, so the clock may end slightly past the target. The small slack keeps a
// rounding error from costing an extra frame: for a target of 60, a clock at 59.99999995 already
// counts as there.
void ServicesGame::RunToRealTime(double unscaledTime) {
  while (game.World().Time().unscaledTime < unscaledTime - 1e-7) game.Frames(1);
}

bool ServicesGame::RunUntilScene(std::string_view name, double timeoutSeconds) {
  engine::World& world = game.World();
  return game.Runner().RunUntil([&] { return world.ActiveScene().Name() == name; }, timeoutSeconds);
}

bool ServicesGame::RunUntilLoaded(size_t count, double timeoutSeconds) {
  // Events that have already come count, and then no frame is run.
  if (loaded.size() >= count) return true;
  return game.Runner().RunUntil([&] { return loaded.size() >= count; }, timeoutSeconds);
}

std::vector<std::string> ServicesGame::LinesWith(std::string_view fragment) {
  std::vector<std::string> found;
  for (const auto& line : engine::DebugLog::Lines())
    if (line.text.find(fragment) != std::string::npos) found.push_back(line.text);
  return found;
}

std::vector<std::string> ServicesGame::LinesWith(engine::LogLevel level, std::string_view fragment) {
  std::vector<std::string> found;
  for (const auto& line : engine::DebugLog::Lines())
    if (line.level == level && line.text.find(fragment) != std::string::npos) found.push_back(line.text);
  return found;
}

int ServicesGame::LineIndex(std::string_view fragment) {
  const auto lines = engine::DebugLog::Lines();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> ServicesGame::AcceptedNames() {
  std::vector<std::string> names;
  for (const auto& event : Analytics().Accepted()) names.push_back(event.name);
  return names;
}

}  // namespace services_test
