#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/debug_log.h"
#include "game/services/ads/AdMobAdsProvider.h"
#include "game/services/ads/MainThreadDispatcher.h"
#include "sdk/ads_client.h"
#include "sdk/attribution_client.h"
#include "sdk/consent_client.h"
#include "tests/support/expected_errors.h"
#include "tests/support/scripted_ads.h"
#include "tests/support/test_world.h"
#include "tests/support/wall_clock_wait.h"

namespace {

// The provider with every answer of the ads and consent stand-ins coming from their
// workers, each after its own seeded random delay, while the frames run without waiting.
struct RacingAdMob {
  // The dispatcher is reached through static calls, so its queue is not tied to one world. It is
  // reset here and again in the destructor so that work left by one test cannot run in the next.
  // The members below are already built when this body runs, and the provider is added last, after
  // its ids and delivery modes are set.
  RacingAdMob() {
    MainThreadDispatcher::ResetForLaunch();
    for (auto* network : {&ads.bannerNetworkType, &ads.interstitialNetworkType, &ads.rewardedNetworkType})
      *network = AdsManager::NetworkType::Admob;
    ads.admobInterstitialID = {"interstitial-1"};
    ads.admobStaticInterstitialID = {"static-1"};
    ads.admobRewardedID = {"rewarded-1"};
    ads.admobBannerID = "banner-1";
    ads.admobAdPlacement = AdsManager::AdmobAdPlacements::AllPlacements;
    service.SetDelivery(sdk::Delivery::Worker);
    service.SetFrameWaitsForWorker(false);
    // The fixed seed repeats the same delays in each run, though thread scheduling can still vary.
    service.SetLatencyJitter({4, 0.05}, 20260);
    consent.SetDelivery(sdk::Delivery::Worker);
    consent.SetFrameWaitsForWorker(false);
    ads.AddProvider(provider);
  }
  ~RacingAdMob() { MainThreadDispatcher::ResetForLaunch(); }

  bool RunUntil(const std::function<bool()>& condition) { return testing_support::RunFramesUntil(game, condition); }

  // Must stay the first member: the facade, the provider and both service references are taken
  // while this world exists, and members are initialised in declaration order.
  testing_support::TestWorld game;
  AdsManager& ads = testing_support::ScriptedAds::Facade();
  AdMobAdsProvider& provider = ads.Object().AddComponent<AdMobAdsProvider>();
  sdk::AdsClient& service = game.World().Module<sdk::AdsClient>();
  sdk::ConsentClient& consent = game.World().Module<sdk::ConsentClient>();
  const std::thread::id mainThread = std::this_thread::get_id();
};

// Even shows are interstitials and odd ones rewarded. Paid events cycle 1, 2, 3, and the failing
// shows are 2, 6 and 10, so every failure falls on an interstitial.
TEST(AdMobRaceTest, ShowsEndOnceAndEveryPaidEventIsOneRevenueRecordWhileAnswersComeFromWorkers) {
  testing_support::ExpectErrorLines({"failed to open full screen content with error : The ad could not be shown."});
  RacingAdMob play;
  play.provider.Initialize();
  ASSERT_TRUE(play.RunUntil([&] { return play.ads.CheckInterstitialIsAvailable() && play.ads.CheckRewardIsAvailable(); }));

  constexpr int kShows = 12;
  // One counter per show, so a late or doubled callback is charged to the show it belongs to and
  // leaves a 2 there.
  std::vector<int> endings(kShows, 0);
  std::vector<int> rewards(kShows, 0);
  std::vector<std::thread::id> endedOn;
  int interstitialShows = 0;
  for (int show = 0; show < kShows; ++show) {
    SCOPED_TRACE(show);
    const bool rewarded = show % 2 == 1;
    sdk::ShowScript script;
    script.closeButtonSeconds = 0.0;
    script.rewardSeconds = 0.0;
    script.paidEvents = 1 + show % 3;
    script.failToOpen = show % 4 == 2;
    play.service.SetShowScript(script);
    ASSERT_TRUE(play.RunUntil([&] {
      // A failed show leaves nothing to show; the next request loads again.
      if (rewarded) play.provider.LoadRewardedAD();
      else play.provider.LoadInterstitialAD();
      return rewarded ? play.ads.CheckRewardIsAvailable() : play.ads.CheckInterstitialIsAvailable();
    }));
    // The index is captured by value because the callback may run after the loop has moved on to
    // another show.
    auto end = [&, show](const std::string&) {
      ++endings[show];
      endedOn.push_back(std::this_thread::get_id());
    };
    if (rewarded) {
      play.ads.ShowRewardAd([&, show](const std::string&) { ++rewards[show]; });
    } else {
      ++interstitialShows;
      // The same callback goes in both ending slots, so a show that reported through both would
      // count 2 and fail the check for one.
      play.ads.ShowInterstitial(end, {}, end);
    }
    if (script.failToOpen) {
      ASSERT_TRUE(play.RunUntil([&] { return rewarded || endings[show] > 0; }));
      continue;
    }
    // Close is pressed only once the button is out and, for a rewarded ad, the reward is given;
    // otherwise the single reward expected later would depend on timing.
    ASSERT_TRUE(play.RunUntil([&] { return play.service.CloseButtonShown() && (!rewarded || play.service.RewardGiven()); }));
    play.service.PressClose();
    ASSERT_TRUE(play.RunUntil([&] { return rewarded ? rewards[show] > 0 : endings[show] > 0; }));
  }
  // Let every answer still on its way come in.
  play.game.Seconds(3.0);
  ASSERT_TRUE(play.RunUntil([&] { return MainThreadDispatcher::ExecutionQueue().PendingCount() == 0; }));

  for (int show = 0; show < kShows; ++show) {
    const bool rewarded = show % 2 == 1, failed = show % 4 == 2;
    if (rewarded) EXPECT_EQ(rewards[show], failed ? 0 : 1) << show;
    else EXPECT_EQ(endings[show], 1) << show;
  }
  EXPECT_EQ(endedOn.size(), static_cast<size_t>(interstitialShows));
  for (const std::thread::id& thread : endedOn) EXPECT_EQ(thread, play.mainThread);
  // Every paid event, of the full-screen ads and of the banner, is one revenue record.
  size_t paidLines = 0;
  // Each matching line adds one. The check for more than zero keeps the comparison with the
  // tracked records from passing as 0 == 0.
  for (const engine::LogLine& line : engine::DebugLog::Lines())
    paidLines += line.text.find(" paid 12500 USD.") != std::string::npos;
  EXPECT_GT(paidLines, 0u);
  EXPECT_EQ(play.game.World().Module<sdk::AttributionClient>().Tracked().size(), paidLines);
}

TEST(AdMobRaceTest, AProviderDestroyedWithAnswersStillComingHearsNone) {
  RacingAdMob play;
  play.provider.Initialize();
  ASSERT_TRUE(play.RunUntil([&] { return play.provider.CheckADsInitialized(); }));
  ASSERT_TRUE(play.RunUntil([&] { return play.ads.CheckInterstitialIsAvailable(); }));
  // Shown and closed at once: its events, the reloads and the banner are all on their way.
  sdk::ShowScript script;
  script.closeButtonSeconds = 0.0;
  play.service.SetShowScript(script);
  play.ads.ShowInterstitial();
  play.service.PressClose();
  play.provider.LoadBannerAD();
  // The worker hands the close over before the provider is let go.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // No frame runs in this loop, so what the workers queue stays pending. It ends at four entries
  // or after ten seconds, so a stalled worker cannot hang the test.
  while (MainThreadDispatcher::ExecutionQueue().PendingCount() < 4 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  play.game.World().Destroy(play.provider);
  // Taken after the provider is destroyed, so the loop below judges only lines written from then
  // on.
  const size_t linesAtTheEnd = engine::DebugLog::Lines().size();
  play.game.Seconds(3.0);
  play.game.Frames(10);
  // The queued work is still taken off the queue after its provider is gone; the text checks below
  // show that it had no visible effect.
  EXPECT_EQ(MainThreadDispatcher::ExecutionQueue().PendingCount(), 0u);
  const std::vector<engine::LogLine> lines = engine::DebugLog::Lines();
  for (size_t i = linesAtTheEnd; i < lines.size(); ++i) {
    const std::string& text = lines[i].text;
    EXPECT_EQ(text.find("closed."), std::string::npos) << text;
    EXPECT_EQ(text.find("loaded an ad"), std::string::npos) << text;
    EXPECT_EQ(text.find("MY LOG"), std::string::npos) << text;
  }
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
