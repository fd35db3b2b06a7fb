/*
 * Starts the game with its full set of scenes and checks the services from the first scene onward.
 * The server's values come from a file in the data directory, which has to be written before the
 * first scene loads. One test follows a good configuration from the loaded event through the ad
 * facade to the switch in the main scene, and checks that the services outlive the scene that made
 * them. The other feeds in files of different shapes and separates those that configure the game
 * from those that count as a failed fetch.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/ServicesScene.h"
#include "game/services/RemoteConfigController.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"
#include "tests/support/expected_errors.h"
#include "tests/game/services/services_game.h"
#include "tests/support/test_world.h"

namespace {

using engine::LogLevel;
using services_test::ServicesGame;

// The whole game, as the executable starts it, with the services' statics fresh.
struct WholeGame {
  WholeGame() {
    AnalyticsManager::ResetForLaunch();
    RemoteConfigManager::ResetForLaunch();
    RegisterGameScenes(game.World());
  }
  ~WholeGame() {
    AnalyticsManager::ResetForLaunch();
    RemoteConfigManager::ResetForLaunch();
  }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before a scene can load.
  void WriteServerFile(const std::string& text) {
    std::ofstream(game.DataDirectory() / sdk::RemoteConfigClient::kServerFileName) << text;
  }
  bool RunUntilConfigured() {
    // The facade may not exist yet in the early frames, so its instance is tested before its
    // handle.
    return game.Runner().RunUntil([] { return AdsManager::Instance && AdsManager::Instance->FirebaseRemoteConfigObject; },
                                  5.0);
  }
  testing_support::TestWorld game;
};

TEST(ServicesSceneTest, TheGameStartsOnTheServicesSceneAndTheServicesOutliveIt) {
  WholeGame whole;
  engine::World& world = whole.game.World();
  // Stops the test here if the scene is not registered, since the next line dereferences the
  // result.
  ASSERT_NE(world.Scenes().Find(scene_index::kServicesScene), nullptr);
  EXPECT_EQ(world.Scenes().Find(scene_index::kServicesScene)->name, FirstSceneName());
  // Mixes native JSON values with a quoted one: the number 1 reads as an integer and the text
  // "false" as a boolean.
  whole.WriteServerFile(R"({"adOnlyOnNextButton": true, "banner": 1, "adBreak": "false"})");
  std::vector<RemoteConfigManager::ConfigHandle> loaded;
  // Subscribed after the statics were reset and before the first scene loads, so the first event
  // is caught.
  RemoteConfigManager::FirebaseRemoteConfigLoadedEvent.push_back(
      [&](const RemoteConfigManager::ConfigHandle& handle) { loaded.push_back(handle); });

  world.Scenes().Load(FirstSceneName());
  whole.game.Frames(2);
  EXPECT_EQ(world.ActiveScene().Name(), kServicesSceneName);
  ASSERT_NE(world.FindFirst<AnalyticsManager>(), nullptr);
  ASSERT_NE(world.FindFirst<RemoteConfigManager>(), nullptr);

  ASSERT_TRUE(whole.game.Runner().RunUntil([&] { return !loaded.empty(); }, 5.0));
  ASSERT_TRUE(loaded[0]);
  EXPECT_EQ(loaded[0]->GetInt("banner"), 1);
  EXPECT_EQ(loaded[0]->GetBool("adBreak"), false);
  EXPECT_EQ(world.Settings().GetInt(RemoteConfigManager::FirebaseRemoteConfigPref), 1);
  std::ifstream events(whole.game.DataDirectory() / sdk::AnalyticsClient::kEventFileName);
  std::string first;
  ASSERT_TRUE(std::getline(events, first));
  EXPECT_EQ(nlohmann::json::parse(first)["name"], "login");

  // However many scenes come between, the main scene reads the switch through the
  // facade's handle.
  ASSERT_TRUE(whole.game.Runner().RunUntil([&] { return world.ActiveScene().Name() != kServicesSceneName; }, 10.0));
  // Loaded by name, whichever scene the services scene handed over to.
  world.Scenes().Load("MainScene");
  whole.game.Frames(2);
  ASSERT_TRUE(AdsManager::Instance);
  EXPECT_EQ(AdsManager::Instance->FirebaseRemoteConfigObject, loaded[0]);
  ASSERT_TRUE(RemoteConfigController::Instance);
  EXPECT_TRUE(RemoteConfigController::Instance->adOnNextButton);
  // Exactly one of each shows that the services were carried across the loads and not doubled by
  // them.
  EXPECT_EQ(world.FindAll<AnalyticsManager>().size(), 1u);
  EXPECT_EQ(world.FindAll<RemoteConfigManager>().size(), 1u);
}

// A server file that is not an object of values is a fetch that failed: on a first
// launch the configuration stays unavailable, and nothing is marked as activated.
TEST(ServicesSceneTest, AServerFileThatIsNotAnObjectOfValuesIsAFailedFetch) {
  testing_support::ExpectErrorLines({"Remote config service: remote-config.json is malformed ("});
  struct Case {
    const char* text;
    const char* problem;  // empty: the file is fine
  };
  // The first file is well formed. The others are cut off after a comma, hold an array at the top
  // level, or have stray bytes ahead of the braces.
  const std::vector<Case> cases = {
      {R"({"banner": 0, "nested": {"a": [1, 2]}, "gone": null})", ""},
      {R"({"banner": 0,)", "remote-config.json is malformed"},
      {R"([["banner", 0]])", "remote-config.json is malformed"},
      {"\xFF\xFE{}", "remote-config.json is malformed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WholeGame whole;
    whole.WriteServerFile(c.text);
    whole.game.World().Scenes().Load(FirstSceneName());
    if (*c.problem == '\0') {
      ASSERT_TRUE(whole.RunUntilConfigured());
      const auto handle = AdsManager::Instance->FirebaseRemoteConfigObject;
      EXPECT_TRUE(ServicesGame::LinesWith(LogLevel::Error, "remote-config.json").empty());
      // The null entry gives no key at all, while the nested object is kept as compact JSON text.
      EXPECT_EQ(handle->Keys(), (std::vector<std::string>{"banner", "nested"}));
      EXPECT_EQ(handle->GetString("nested"), R"({"a":[1,2]})");
      continue;
    }
    ASSERT_TRUE(whole.game.Runner().RunUntil(
        [] { return !ServicesGame::LinesWith(LogLevel::Error, "remote-config.json").empty(); }, 5.0));
    // One more second gives a repeated error or a late configuration time to show, yet stays well
    // short of the minute after which a failed fetch is retried.
    whole.game.Runner().RunSeconds(1.0);
    const auto errors = ServicesGame::LinesWith(LogLevel::Error, "remote-config.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    // Holds both when the facade does not exist yet and when it exists without a configuration.
    EXPECT_TRUE(!AdsManager::Instance || !AdsManager::Instance->FirebaseRemoteConfigObject);
    // An activated configuration sets this to 1, so 0 means that a later launch is not told of
    // stored values.
    EXPECT_EQ(whole.game.World().Settings().GetInt("FirebaseRemoteConfig"), 0);
  }
}

}  // namespace
