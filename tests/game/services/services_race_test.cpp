/*
 * Races server pushes from six threads against the main loop, once with answers on the pushing
 * threads and once with answers on the client's worker. The test thread runs the frames and
 * collects the events, while the other threads only push. What the client's own listener touches
 * is atomic; what the game's subscribers touch is plain, which holds only because they run on the
 * main thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"
#include "tests/game/services/services_game.h"
#include "tests/support/wall_clock_wait.h"

namespace {

using services_test::ServicesGame;

bool RunFramesUntil(ServicesGame& play, const std::function<bool()>& condition) {
  return testing_support::RunFramesUntil(play.game, condition);
}

// Server pushes from several threads at once, answered on the pushing threads or on
// the service's worker, while the main loop runs frames and reads the values: every
// update reaches the game once, on the main thread, and nothing is lost.
TEST(ServicesRaceTest, CallbacksFromManyThreadsEachRunOnceOnTheMainLoop) {
  constexpr int kThreads = 6;
  constexpr int kPushesEach = 20;
  for (sdk::Delivery delivery : {sdk::Delivery::CallerThread, sdk::Delivery::Worker}) {
    SCOPED_TRACE(sdk::DeliveryName(delivery));
    ServicesGame play;
    play.Analytics().SetDelivery(sdk::Delivery::Worker);
    play.Analytics().SetFrameWaitsForWorker(false);
    play.Remote().SetDelivery(delivery);
    play.Remote().SetFrameWaitsForWorker(false);
    play.Remote().SetServerValues({{"banner", "1"}});

    std::atomic<int> heardByService{0};
    // Hears each push straight from the client, on whichever thread delivers it, and so gives a
    // count to hold against what the main loop received.
    play.Remote().AddUpdateListener([&](const sdk::LiveUpdate&) { heardByService.fetch_add(1); });
    int initializedCalls = 0;
    std::vector<std::thread::id> initializedOn;
    AnalyticsManager::OnFirebaseInitialized.push_back([&] {
      ++initializedCalls;
      initializedOn.push_back(std::this_thread::get_id());
    });
    // A consumer that reads every value whenever an update lands, as the ad facade does.
    size_t keysSeenLast = 0;
    RemoteConfigManager::FirebaseRemoteConfigUpdatedEvent.push_back([&](const RemoteConfigManager::ConfigHandle& handle) {
      for (const std::string& key : handle->Keys()) (void)handle->GetInt(key);
      keysSeenLast = handle->Keys().size();
    });

    play.Boot();
    ASSERT_TRUE(RunFramesUntil(play, [&] { return !play.loaded.empty(); }));
    ASSERT_TRUE(play.loaded[0].handle);
    sdk::RemoteConfigClient& remote = play.Remote();

    // Holds the threads back until all six exist, so that their pushes overlap instead of
    // following one another.
    std::atomic<bool> go{false};
    std::vector<std::thread> servers;
    for (int t = 0; t < kThreads; ++t) {
      servers.emplace_back([&, t] {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; i < kPushesEach; ++i)
          remote.PushServerUpdate({{"key_" + std::to_string(t) + "_" + std::to_string(i), std::to_string(i)}});
      });
    }
    go.store(true);
    constexpr size_t kPushes = kThreads * kPushesEach;
    const bool allArrived = RunFramesUntil(play, [&] { return play.updated.size() >= kPushes; });
    // Joined before the assertion, because leaving the test with a joinable thread would end the
    // process.
    for (auto& server : servers) server.join();
    ASSERT_TRUE(allArrived) << play.updated.size();
    // The wait stops at the 120th update; these frames give a surplus one time to appear.
    play.Frames(10);

    EXPECT_EQ(heardByService.load(), static_cast<int>(kPushes));
    EXPECT_EQ(play.updated.size(), kPushes);
    EXPECT_EQ(ServicesGame::LinesWith("Remote Config: Updated keys: ").size(), kPushes);
    for (const auto& sighting : play.updated) EXPECT_EQ(sighting.thread, play.mainThread);
    EXPECT_EQ(play.loaded.size(), 1u);
    EXPECT_EQ(initializedCalls, 1);
    EXPECT_EQ(initializedOn, std::vector<std::thread::id>{play.mainThread});
    // Each push has a key of its own, so a lost one cannot hide behind another: 6 times 20 pushed
    // keys plus banner make 121.
    EXPECT_EQ(keysSeenLast, kPushes + 1);
    // The last push of thread 3, whose value is its own index.
    EXPECT_EQ(play.loaded[0].handle->GetInt("key_3_19"), 19);
    EXPECT_EQ(play.game.World().Dispatcher().PendingCount(), 0u);
  }
}

}  // namespace
