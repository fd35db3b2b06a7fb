/*
 * Loads twelve interstitials and asks for one consent update with both clients on worker delivery,
 * then shows or destroys the ads one by one while the test thread steps frames. Callbacks may run
 * on another thread, so the list of loaded ads sits behind a mutex and the counters are atomic. A
 * single 60-second deadline covers the waits, so a lost answer fails an assertion instead of
 * hanging the test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/ads_client.h"
#include "sdk/consent_client.h"
#include "tests/support/test_world.h"

namespace {

// The stand-ins answering from their worker while frames run: every load answers
// once, every shown ad opens and closes once, and nothing arrives after a destroy.
TEST(AdsRaceTest, WorkerAnswersArriveOnceEachWhileFramesRun) {
  constexpr int kAds = 12;
  testing_support::TestWorld game;
  auto& ads = game.World().Module<sdk::AdsClient>();
  auto& consent = game.World().Module<sdk::ConsentClient>();
  ads.SetDelivery(sdk::Delivery::Worker);
  ads.SetFrameWaitsForWorker(false);
  consent.SetDelivery(sdk::Delivery::Worker);
  consent.SetFrameWaitsForWorker(false);
  sdk::ShowScript quick;
  quick.closeButtonSeconds = 0.0;
  ads.SetShowScript(quick);

  std::mutex mutex;
  std::vector<std::shared_ptr<sdk::FullScreenAd>> loaded;
  std::atomic<int> opened{0}, closed{0}, afterDestroy{0}, informed{0};
  for (int i = 0; i < kAds; ++i)
    ads.Load(sdk::AdFormat::Interstitial, "unit-" + std::to_string(i % 3), [&](auto ad, auto) {
      std::lock_guard lock(mutex);
      loaded.push_back(ad);
    });
  consent.RequestConsentInfoUpdate({}, [&](auto) { ++informed; });

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  auto runUntil = [&](auto condition) {
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
      game.Frames(1);
      std::this_thread::yield();
    }
    return condition();
  };
  ASSERT_TRUE(runUntil([&] {
    std::lock_guard lock(mutex);
    return loaded.size() == kAds && informed == 1;
  }));

  // A copy lets the loop below run frames without holding the mutex that the load callbacks take.
  std::vector<std::shared_ptr<sdk::FullScreenAd>> ready;
  {
    std::lock_guard lock(mutex);
    ready = loaded;
  }
  for (size_t i = 0; i < ready.size(); ++i) {
    auto& ad = *ready[i];
    ad.events.onOpened = [&] { ++opened; };
    ad.events.onClosed = [&] { ++closed; };
    // Indexes 3, 7 and 11 are destroyed before Show, which leaves 12 - 12 / 4 = 9 ads that open
    // and close.
    if (i % 4 == 3) {
      ad.events.onImpression = [&] { ++afterDestroy; };
      ad.Destroy();
      ad.Show();
      continue;
    }
    ad.Show();
    ASSERT_TRUE(runUntil([&] { return ads.CloseButtonShown(); }));
    ads.PressClose();
  }
  const int shownToTheEnd = kAds - kAds / 4;
  ASSERT_TRUE(runUntil([&] { return closed == shownToTheEnd && opened == shownToTheEnd; }));
  // Extra frames give a duplicate or late event the chance to arrive before the exact counts are
  // checked.
  game.Frames(5);
  EXPECT_EQ(opened, shownToTheEnd);
  EXPECT_EQ(closed, shownToTheEnd);
  EXPECT_EQ(afterDestroy, 0);
}

}  // namespace
