/*
 * Plays launches against a scripted remote-configuration client and checks what reaches the game:
 * the handles passed to the loaded and updated events, the saved preference, the log lines, and
 * the client's fetch and listener counts. A test scripts the client and the network first, then
 * boots, then steps frames until the harness has recorded the event it waits for. The cases run
 * from a fresh fetch through cached values, failures that are retried and failures that end the
 * attempt, to live updates. Retry times are measured from the real time recorded with each loaded
 * event.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/services/RemoteConfigController.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"
#include "tests/support/expected_errors.h"
#include "tests/game/services/services_game.h"

namespace {

using engine::DebugLog;
using engine::LogLevel;
using services_test::ServicesGame;

constexpr const char* kPref = RemoteConfigManager::FirebaseRemoteConfigPref;

// The tests call this before Boot, so that the launch's first fetch already finds no network.
void GoOffline(ServicesGame& play) {
  play.game.World().Platform().SetReachability(engine::NetworkReachability::NotReachable);
}

TEST(RemoteConfigManagerTest, AnOnlineLaunchLoadsOnceAndHandsTheConfigurationToTheGame) {
  testing_support::ExpectErrorLines({
      "Remote Config: a subscriber of FirebaseRemoteConfigLoadedEvent failed: a consumer fell over",
  });
  ServicesGame play;
  play.Remote().SetServerValues({{"adOnlyOnNextButton", "true"}, {"banner", "1"}});
  // Stands in the list ahead of the harness's own subscriber, which Boot appends. That play.loaded
  // still fills up shows the throw did not stop the later one.
  RemoteConfigManager::FirebaseRemoteConfigLoadedEvent.push_back(
      [](const RemoteConfigManager::ConfigHandle&) { throw std::runtime_error("a consumer fell over"); });
  play.Boot();
  ASSERT_TRUE(play.RunUntilLoaded());

  ASSERT_EQ(play.loaded.size(), 1u);
  const auto handle = play.loaded[0].handle;
  ASSERT_TRUE(handle);
  EXPECT_EQ(play.loaded[0].thread, play.mainThread);
  EXPECT_EQ(handle->GetInt("banner"), 1);
  EXPECT_EQ(play.game.Settings().GetInt(kPref), 1);
  // A fresh configuration comes with a live-update listener; the offline launches below expect
  // none.
  EXPECT_EQ(play.Remote().ListenerCount(), 1u);
  const auto ready = ServicesGame::LinesWith("Remote Config: Remote data loaded and ready for use. Last fetch time ");
  ASSERT_EQ(ready.size(), 1u);
  // The line ends in a fetch time that varies, so only its beginning and its closing full stop are
  // pinned.
  EXPECT_EQ(ready[0].back(), '.');
  // One consumer throwing does not keep the configuration from the next.
  EXPECT_EQ(ServicesGame::LinesWith(LogLevel::Error, "a consumer fell over").size(), 1u);
  EXPECT_EQ(AdsManager::Instance->FirebaseRemoteConfigObject, handle);

  // The services scene hands over after the configuration came, so the main scene's
  // switch reads it through the facade's handle.
  ASSERT_TRUE(play.RunUntilScene("MainScene"));
  play.Frames(1);
  EXPECT_TRUE(RemoteConfigController::Instance->adOnNextButton);

  // Five seconds more than the retry interval, so a retry after a success would show as a second
  // fetch.
  play.RealSeconds(65.0);
  EXPECT_EQ(play.Remote().FetchCount(), 1u);
  EXPECT_EQ(play.loaded.size(), 1u);
}

TEST(RemoteConfigManagerTest, AFirstLaunchOfflineRetriesEveryMinuteOfRealTime) {
  ServicesGame play;
  play.Remote().SetServerValues({{"banner", "1"}});
  GoOffline(play);
  play.Boot();
  ASSERT_TRUE(play.RunUntilLoaded());
  // The loaded event is raised for a failure too, with an empty handle, so consumers learn that
  // nothing came.
  EXPECT_FALSE(play.loaded[0].handle);
  EXPECT_FALSE(play.game.Settings().HasKey(kPref));
  EXPECT_EQ(ServicesGame::LinesWith("Remote Config: Data not loaded or not available yet...").size(), 1u);
  EXPECT_FALSE(AdsManager::Instance->FirebaseRemoteConfigObject);
  EXPECT_EQ(play.Remote().ListenerCount(), 0u);

  // Paused game: game time stands still, the retry does not.
  play.game.World().Time().SetTimeScale(0.0f);
  // The minute counts from the failure, not from the boot. The two checks bracket it: still one
  // fetch at 59.9 seconds, the second one by 60.05.
  const double failedAt = play.loaded[0].realTime;
  play.RunToRealTime(failedAt + 59.9);
  EXPECT_EQ(play.Remote().FetchCount(), 1u);
  play.RunToRealTime(failedAt + 60.05);
  EXPECT_EQ(play.Remote().FetchCount(), 2u);
  // The count runs over the whole launch, so the failed retry is the second event.
  ASSERT_TRUE(play.RunUntilLoaded(2));
  EXPECT_FALSE(play.loaded[1].handle);

  play.game.World().Platform().SetReachability(engine::NetworkReachability::ViaLocalArea);
  // The network is back, but the next try is still due a minute after the second failure.
  play.RunToRealTime(play.loaded[1].realTime + 60.05);
  ASSERT_TRUE(play.RunUntilLoaded(3));
  ASSERT_TRUE(play.loaded[2].handle);
  EXPECT_EQ(play.loaded[2].handle->GetInt("banner"), 1);
  EXPECT_EQ(play.game.Settings().GetInt(kPref), 1);
  EXPECT_EQ(AdsManager::Instance->FirebaseRemoteConfigObject, play.loaded[2].handle);

  // A fetch that succeeded ends the retries.
  play.RealSeconds(125.0);
  // Two more intervals have passed. The three fetches are the first try, the offline retry and the
  // one that succeeded.
  EXPECT_EQ(play.Remote().FetchCount(), 3u);
  EXPECT_EQ(play.loaded.size(), 3u);
}

TEST(RemoteConfigManagerTest, ALaterLaunchOfflineUsesWhatAnEarlierRunActivated) {
  ServicesGame play;
  // Zero is a telling value here: a key lost between the runs would read as no value rather than
  // as 0.
  play.Remote().SetServerValues({{"banner", "0"}, {"adBreak", "true"}});
  play.Boot();
  ASSERT_TRUE(play.RunUntilLoaded());

  play.Restart();
  GoOffline(play);
  play.Boot();
  // Restart emptied the record, so the first entry belongs to the second launch.
  ASSERT_TRUE(play.RunUntilLoaded());
  const auto handle = play.loaded[0].handle;
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle->GetInt("banner"), 0);
  EXPECT_EQ(handle->GetBool("adBreak"), true);
  EXPECT_EQ(ServicesGame::LinesWith("Remote Config: Data loaded from previous state...").size(), 1u);
  EXPECT_EQ(AdsManager::Instance->FirebaseRemoteConfigObject, handle);
  // Still not a fresh configuration: no listener, and the retry runs.
  EXPECT_EQ(play.Remote().ListenerCount(), 0u);
  play.RunToRealTime(play.loaded[0].realTime + 60.05);
  // The client starts fresh after Restart, so the two fetches are this launch's first try and its
  // retry, without the one from the earlier run.
  EXPECT_EQ(play.Remote().FetchCount(), 2u);
}

// These three end the attempt: no handle, one error line, and no retry.
TEST(RemoteConfigManagerTest, AFaultedCancelledOrUnreadableFetchGivesNoHandleAndNoRetry) {
  testing_support::ExpectErrorLines({
      "Remote Config: Fetch task faulted - the server said 503",
      "Remote Config: Retrieval hasn't finished.",
      "Remote Config: Error accessing ConfigInfo - fetch record locked",
  });
  // One way for an attempt to end, with the one error line it has to leave.
  struct Case {
    const char* name;
    sdk::FetchOutcome outcome;
    const char* infoFault;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"faulted", sdk::FetchOutcome::Fault, "", "Remote Config: Fetch task faulted - the server said 503"},
      {"cancelled", sdk::FetchOutcome::Cancel, "", "Remote Config: Retrieval hasn't finished."},
      {"unreadable", sdk::FetchOutcome::Success, "fetch record locked",
       "Remote Config: Error accessing ConfigInfo - fetch record locked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServicesGame play;
    // The message goes along with each outcome, but only the faulted case expects to find it in
    // the log.
    play.Remote().QueueFetchOutcome(c.outcome, "the server said 503");
    play.Remote().SetFetchInfoFault(c.infoFault);
    play.Boot();
    ASSERT_TRUE(play.RunUntilLoaded());
    EXPECT_FALSE(play.loaded[0].handle);
    // Comparing the whole list also catches a second error line, which a search for the expected
    // one would miss.
    EXPECT_EQ(ServicesGame::LinesWith(LogLevel::Error, "Remote Config: "), std::vector<std::string>{c.error});
    EXPECT_FALSE(play.game.Settings().HasKey(kPref));
    // One second past the retry interval, so a scheduled retry would have raised the fetch count.
    play.RealSeconds(61.0);
    EXPECT_EQ(play.Remote().FetchCount(), 1u);
    EXPECT_EQ(play.loaded.size(), 1u);
  }
}

TEST(RemoteConfigManagerTest, AFailedActivationIsAFailedFetchNotALoadedConfiguration) {
  testing_support::ExpectErrorLines({"Remote Config: Activation failed - the values could not be stored"});
  ServicesGame play;
  play.Remote().SetServerValues({{"banner", "1"}});
  // The fetch itself goes through; only storing its values fails. The fault is used up by this
  // first activation, so the retry below succeeds without more scripting.
  play.Remote().QueueActivationFault("the values could not be stored");
  play.Boot();
  ASSERT_TRUE(play.RunUntilLoaded());

  EXPECT_FALSE(play.loaded[0].handle);
  EXPECT_EQ(ServicesGame::LinesWith(LogLevel::Error, "Remote Config: "),
            std::vector<std::string>{"Remote Config: Activation failed - the values could not be stored"});
  EXPECT_TRUE(ServicesGame::LinesWith("Remote data loaded and ready").empty());
  EXPECT_FALSE(play.game.Settings().HasKey(kPref));
  EXPECT_EQ(play.Remote().ListenerCount(), 0u);

  // It is retried like any failed fetch, and the retry can succeed.
  play.RunToRealTime(play.loaded[0].realTime + 60.05);
  ASSERT_TRUE(play.RunUntilLoaded(2));
  ASSERT_TRUE(play.loaded[1].handle);
  EXPECT_EQ(play.loaded[1].handle->GetInt("banner"), 1);
  EXPECT_EQ(play.game.Settings().GetInt(kPref), 1);
}

TEST(RemoteConfigManagerTest, WithLogsOffOnlyErrorLinesAreWritten) {
  testing_support::ExpectErrorLines({"Remote Config: Fetch task faulted - still offline"});
  ServicesGame play;
  GoOffline(play);
  play.Boot();
  // The component exists only once Boot has loaded the services scene, so the switch is turned off
  // here, before the wait for the first result.
  play.game.World().FindFirst<RemoteConfigManager>()->enableRemoteConfigLogs = false;
  ASSERT_TRUE(play.RunUntilLoaded());
  // The first failure, from being offline, must leave no line at all. The queued fault then
  // decides the retry although the network is still unreachable, and its error line must get
  // through.
  play.Remote().QueueFetchOutcome(sdk::FetchOutcome::Fault, "still offline");
  play.RunToRealTime(play.loaded[0].realTime + 60.05);
  ASSERT_TRUE(play.RunUntilLoaded(2));

  EXPECT_TRUE(ServicesGame::LinesWith(LogLevel::Info, "Remote Config: ").empty());
  EXPECT_EQ(ServicesGame::LinesWith(LogLevel::Error, "Remote Config: "),
            std::vector<std::string>{"Remote Config: Fetch task faulted - still offline"});
}

// Counts updates since the launch or the last Restart, not since the call, so waiting for a second
// one means passing 2. Gives false after five seconds.
bool RunUntilUpdated(ServicesGame& play, size_t count) {
  return play.game.Runner().RunUntil([&] { return play.updated.size() >= count; }, 5.0);
}

TEST(RemoteConfigManagerTest, ALiveUpdateFromAWorkerThreadReachesTheGameOnTheMainLoop) {
  testing_support::ExpectErrorLines({"Remote Config: Activation failed - storage full"});
  ServicesGame play;
  play.Remote().SetServerValues({{"banner", "1"}});
  play.Remote().SetDelivery(sdk::Delivery::Worker);
  play.Boot();
  ASSERT_TRUE(play.RunUntilLoaded());
  const auto handle = play.loaded[0].handle;
  ASSERT_TRUE(handle);
  // Drops the lines of the launch, so that the exact lists compared below hold only what the
  // updates wrote.
  DebugLog::Clear();

  std::thread server([&] { play.Remote().PushServerUpdate({{"banner", "0"}, {"adBreak", "true"}}); });
  // The push has returned on its own thread before the next frame runs; the event must still
  // arrive on the main thread.
  server.join();
  ASSERT_TRUE(RunUntilUpdated(play, 1));
  EXPECT_EQ(play.updated[0].thread, play.mainThread);
  // Consumers keep the handle they got at loading: the same object now reads banner as 0 where it
  // was 1.
  EXPECT_EQ(play.updated[0].handle, handle);
  EXPECT_EQ(handle->GetInt("banner"), 0);
  EXPECT_EQ(AdsManager::Instance->FirebaseRemoteConfigObject->GetBool("adBreak"), true);
  EXPECT_EQ(play.loaded.size(), 1u);
  // The push names banner first, yet the line is expected in alphabetical order.
  EXPECT_EQ(ServicesGame::LinesWith("Remote Config: Updated keys: "),
            std::vector<std::string>{"Remote Config: Updated keys: adBreak, banner"});
  EXPECT_EQ(ServicesGame::LinesWith("Remote Config: Remote data updated and ready for use...").size(), 1u);

  // A broken stream is logged and changes nothing.
  const size_t activations = play.Remote().ActivationCount();
  play.Remote().PushUpdateError(sdk::UpdateError::ConnectionLost);
  // Nothing signals that an error was ignored, so a few frames give a wrong reaction time to show.
  play.Frames(5);
  EXPECT_EQ(ServicesGame::LinesWith("Remote Config: Error occurred while listening: "),
            std::vector<std::string>{"Remote Config: Error occurred while listening: ConnectionLost"});
  EXPECT_EQ(play.Remote().ActivationCount(), activations);
  EXPECT_EQ(play.updated.size(), 1u);

  // An update whose activation fails is an error line and no updated event.
  play.Remote().QueueActivationFault("storage full");
  play.Remote().PushServerUpdate({{"banner", "1"}});
  play.Frames(5);
  // The log was not cleared after the first update, so this also shows that neither that update
  // nor the broken stream wrote an error line.
  EXPECT_EQ(ServicesGame::LinesWith(LogLevel::Error, "Remote Config: "),
            std::vector<std::string>{"Remote Config: Activation failed - storage full"});
  EXPECT_EQ(play.updated.size(), 1u);
  // The pushed 1 was not activated, so the handle keeps the 0 of the last good update.
  EXPECT_EQ(handle->GetInt("banner"), 0);
}

TEST(RemoteConfigManagerTest, AManagerThatIsGoneStopsListening) {
  ServicesGame play;
  play.Boot();
  ASSERT_TRUE(play.RunUntilLoaded());
  ASSERT_EQ(play.Remote().ListenerCount(), 1u);
  play.game.World().Destroy(play.game.World().FindFirst<RemoteConfigManager>()->Object());
  play.Frames(1);
  EXPECT_EQ(play.Remote().ListenerCount(), 0u);
  // With no listener left the push must end in the client. An updated event here would mean a
  // callback had outlived its manager.
  play.Remote().PushServerUpdate({{"banner", "0"}});
  play.Frames(5);
  EXPECT_TRUE(play.updated.empty());
}

}  // namespace
