#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/debug_log.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"
#include "sdk/analytics_client.h"
#include "sdk/remote_config_client.h"
#include "tests/support/test_world.h"

namespace services_test {

// One raising of a remote-configuration event, as a consumer saw it.
struct ConfigSighting {
  RemoteConfigManager::ConfigHandle handle;
  std::thread::id thread;
  int64_t frame;
  double realTime;
};

// The game from its first scene, the services scene, on a fresh data directory. The
// services scene's ad facade hands over to a small "MainScene" holding the remote
// switch, so a test sees the configuration reach the game as it would.
class ServicesGame {
 public:
  ServicesGame();
  ~ServicesGame();

  // The stand-ins of this run; script them before Boot.
  sdk::AnalyticsClient& Analytics() { return game.World().Module<sdk::AnalyticsClient>(); }
  sdk::RemoteConfigClient& Remote() { return game.World().Module<sdk::RemoteConfigClient>(); }

  // Loads the services scene and runs its first frame.
  void Boot();
  // Quits and starts again on the same data directory; the stand-ins start fresh,
  // so script them again before Boot.
  void Restart();
  void Frames(int count) { game.Frames(count); }
  void RealSeconds(double seconds);
  // Runs frames until the real clock reads at least this.
  void RunToRealTime(double unscaledTime);
  // Runs frames until that scene is the active one; false on timeout.
  bool RunUntilScene(std::string_view name, double timeoutSeconds = 12.0);
  // Runs frames until the loaded event has fired `count` times; false on timeout.
  bool RunUntilLoaded(size_t count = 1, double timeoutSeconds = 5.0);

  // Lines of the debug log holding the fragment, in order.
  static std::vector<std::string> LinesWith(std::string_view fragment);
  static std::vector<std::string> LinesWith(engine::LogLevel level, std::string_view fragment);
  // Index of the first line holding the fragment, or -1.
  static int LineIndex(std::string_view fragment);

  std::vector<std::string> AcceptedNames();

  testing_support::TestWorld game;
  std::vector<ConfigSighting> loaded;
  std::vector<ConfigSighting> updated;
  const std::thread::id mainThread = std::this_thread::get_id();

 private:
  void Register();
};

}  // namespace services_test
