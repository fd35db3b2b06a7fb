/*
 * Exercises the ads client against a test world: loads with scripted outcomes, full-screen ads
 * that cover the game, rewards, banners, and answers delivered with a delay or on another thread.
 * Service ties a game to its client and records what a loaded ad reports. Requests are answered in
 * later frames, so tests ask, advance the game and then look; scripts, queued outcomes, latency
 * and delivery are set before the request they are meant for.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui_button.h"
#include "engine/ui_canvas.h"
#include "engine/ui_image.h"
#include "engine/ui_rect.h"
#include "sdk/ads_client.h"
#include "tests/support/test_world.h"
#include "tests/support/ui_driver.h"

namespace {

using sdk::AdFormat;
using sdk::AdsClient;
using sdk::LoadOutcome;
using testing_support::TestWorld;

// What one loaded ad went through, in order, and on which threads.
struct Heard {
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;
  void Note(const std::string& what) {
    events.push_back(what);
    threads.push_back(std::this_thread::get_id());
  }
};

// Listens to everything an ad says.
void Listen(sdk::FullScreenAd& ad, Heard& heard) {
  // The handlers write into the caller's record by reference, so it must outlive their use, and
  // emptying it in place starts a new log without listening again.
  ad.events.onPaid = [&](sdk::AdValue value) {
    heard.Note("paid " + std::to_string(value.valueMicros) + " " + value.currencyCode);
  };
  ad.events.onImpression = [&] { heard.Note("impression"); };
  ad.events.onOpened = [&] { heard.Note("opened"); };
  ad.events.onClosed = [&] { heard.Note("closed"); };
  ad.events.onFailedToOpen = [&](sdk::AdError error) { heard.Note("failed " + std::to_string(error.code)); };
}

// Bundles one game, its ads client and the log of the ads it loaded. `game` has to be declared
// first, because `ads` is taken from its world during construction.
struct Service {
  TestWorld game;
  AdsClient& ads = game.World().Module<AdsClient>();
  Heard heard;

  // Loads an ad and waits for the answer, returning null if no ad came. Two frames are enough at
  // the default latency, and the answer must arrive within them because the callback writes to a
  // local. Listening begins only after the load, so the log starts with the showing.
  std::shared_ptr<sdk::FullScreenAd> Loaded(AdFormat format, const std::string& unit = "unit-1") {
    std::shared_ptr<sdk::FullScreenAd> loaded;
    ads.Load(format, unit, [&](std::shared_ptr<sdk::FullScreenAd> ad, std::optional<sdk::AdError>) { loaded = ad; });
    game.Frames(2);
    if (loaded) Listen(*loaded, heard);
    return loaded;
  }
};

TEST(AdsClientTest, EachAdUnitEndsItsLoadsAsQueuedAndThenAsTheStandingOutcome) {
  // One scripted outcome and what the caller should get from it: an ad, an error code, or neither.
  // `response` and `sourceName` matter only where an ad is given, since the loop moves on without
  // one.
  struct Case {
    const char* name;
    LoadOutcome outcome;
    bool ad;
    std::optional<int> errorCode;
    bool response;
    bool sourceName;
  };
  const std::vector<Case> cases = {
      {"fill", LoadOutcome::Fill(), true, std::nullopt, true, true},
      {"no fill", LoadOutcome::NoFill(), false, 3, false, false},
      {"error", LoadOutcome::Failure(2, "Network error."), false, 2, false, false},
      {"neither", LoadOutcome::Neither(), false, std::nullopt, false, false},
      {"no response", LoadOutcome::FillWithoutResponse(), true, std::nullopt, false, false},
      {"no source", LoadOutcome::FillWithoutSourceName(), true, std::nullopt, true, false},
  };
  Service play;
  // Everything is queued before the first load, so each load must take exactly one outcome, in
  // order, for the cases to match.
  for (const Case& c : cases) play.ads.QueueLoad("unit-1", c.outcome);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool answered = false;
    std::shared_ptr<sdk::FullScreenAd> ad;
    std::optional<sdk::AdError> error;
    play.ads.Load(AdFormat::Interstitial, "unit-1", [&](auto loaded, auto failure) {
      answered = true;
      ad = loaded;
      error = failure;
    });
    EXPECT_FALSE(answered) << "answers come a frame later";
    play.game.Frames(2);
    ASSERT_TRUE(answered);
    EXPECT_EQ(ad != nullptr, c.ad);
    EXPECT_EQ(error ? std::optional<int>(error->code) : std::nullopt, c.errorCode);
    if (!ad) continue;
    EXPECT_TRUE(ad->CanShowAd());
    const auto response = ad->GetResponseInfo();
    EXPECT_EQ(response.has_value(), c.response);
    EXPECT_EQ(response && response->loadedAdapterSourceName, c.sourceName);
  }
  // The queue is spent: a fill, as a developer expects on the desktop.
  EXPECT_TRUE(play.Loaded(AdFormat::Interstitial));

  // The client keeps a log of its requests with one JSON object per line. Other operations are
  // passed over, leaving six loads from the cases and one from the spent queue, seven in all.
  std::ifstream file(play.game.DataDirectory() / AdsClient::kRequestFileName);
  std::string line;
  size_t loads = 0;
  while (std::getline(file, line)) loads += nlohmann::json::parse(line)["operation"] == "load";
  EXPECT_EQ(loads, cases.size() + 1);
}

TEST(AdsClientTest, AFullScreenAdCoversTheGameTakesItsFocusAndClosesByItsButton) {
  // Some games resume on focus and others on the closed event, so both orders of the two are
  // played through.
  for (const bool focusFirst : {true, false}) {
    SCOPED_TRACE(focusFirst ? "focus before closed" : "closed before focus");
    Service play;
    // A button of the game under the ad.
    engine::World& world = play.game.World();
    engine::SceneObject& canvas = world.CreateObject("GameCanvas");
    canvas.AddComponent<engine::Canvas>().SetReferenceResolution({1080.0f, 1920.0f});
    engine::SceneObject& button = canvas.CreateChild("GameButton");
    auto& box = button.AddComponent<engine::RectBox>();
    // Anchors from corner to corner with no extra size stretch the button over the whole canvas,
    // so any place the ad left open would let a press through.
    box.SetAnchors({0, 0}, {1, 1});
    box.SetSizeDelta({0, 0});
    button.AddComponent<engine::Image>();
    int pressed = 0;
    button.AddComponent<engine::Button>().onClick.AddListener([&] { ++pressed; });
    std::vector<std::string> order;
    // Notes focus changes in the list that also receives "closed", which makes their relative
    // order visible. The pointer is set right after attaching and must be there before the first
    // focus change.
    struct FocusWatch : engine::Component {
      std::vector<std::string>* order = nullptr;
      void OnApplicationFocus(bool focused) override { order->push_back(focused ? "focus" : "blur"); }
    };
    world.CreateObject("Watch").AddComponent<FocusWatch>().order = &order;

    sdk::ShowScript script;
    script.closeButtonSeconds = 2.0;
    script.paidEvents = 2;
    script.focusBeforeClosed = focusFirst;
    play.ads.SetShowScript(script);
    auto ad = play.Loaded(AdFormat::Interstitial);
    // Replaces the handler that Loaded() installed, so closing is noted in `order` and no longer
    // in `heard`.
    ad->events.onClosed = [&] { order.push_back("closed"); };
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd());
    play.game.Frames(1);
    EXPECT_EQ(play.heard.events, (std::vector<std::string>{"opened", "impression", "paid 12500 USD", "paid 12500 USD"}));
    EXPECT_EQ(order, std::vector<std::string>{"blur"});

    testing_support::PressButton(play.game, "GameButton");
    EXPECT_EQ(pressed, 0) << "the ad takes every touch";
    // The close button is due after 2 s: at about 1.5 s it must still be missing, and 0.6 s later
    // it must be there.
    play.game.Seconds(1.5);
    EXPECT_FALSE(play.ads.CloseButtonShown());
    play.game.Seconds(0.6);
    ASSERT_TRUE(play.ads.CloseButtonShown());
    ASSERT_TRUE(testing_support::PressButton(play.game, AdsClient::kCloseButton));
    play.game.Frames(2);
    EXPECT_FALSE(play.ads.AdOnScreen());
    EXPECT_EQ(order, (focusFirst ? std::vector<std::string>{"blur", "focus", "closed"}
                                 : std::vector<std::string>{"blur", "closed", "focus"}));
    testing_support::PressButton(play.game, "GameButton");
    EXPECT_EQ(pressed, 1);

    // An ad that has been shown can't be shown again; forcing it overrides that answer.
    ad->ForceCanShow(true);
    EXPECT_TRUE(ad->CanShowAd());
  }
}

TEST(AdsClientTest, ARewardedVideoRewardsAfterItsCountdownUnlessClosedBefore) {
  for (const bool waits : {true, false}) {
    SCOPED_TRACE(waits ? "watched" : "closed early");
    Service play;
    auto ad = play.Loaded(AdFormat::Rewarded);
    int rewards = 0;
    ad->Show([&](sdk::Reward) { ++rewards; });
    // The button to close is there by 1.1 s, well before the reward, which is earned by 5.1 s.
    // That gap is what makes closing early possible.
    play.game.Seconds(waits ? 5.1 : 1.1);
    ASSERT_TRUE(play.ads.CloseButtonShown());
    play.ads.PressClose();
    // Waits longer than the whole countdown, so a reward still arriving after an early close, or a
    // second one after a full watch, would be counted.
    play.game.Seconds(6.0);
    EXPECT_EQ(rewards, waits ? 1 : 0);
    EXPECT_EQ(play.heard.events.back(), "closed");
  }
}

TEST(AdsClientTest, AnAdThatFailsToOpenOrIsDestroyedFallsSilent) {
  Service play;
  sdk::ShowScript fails;
  fails.failToOpen = true;
  play.ads.SetShowScript(fails);
  auto first = play.Loaded(AdFormat::AppOpen);
  first->Show();
  play.game.Frames(1);
  EXPECT_EQ(play.heard.events, std::vector<std::string>{"failed 7"});
  EXPECT_FALSE(play.ads.AdOnScreen());

  play.ads.SetShowScript({});
  // Clears the failure noted by the first ad, so the empty check below speaks for the second ad
  // alone.
  play.heard = {};
  auto second = play.Loaded(AdFormat::AppOpen);
  second->Show();
  // Destroyed in the same frame as Show(), before any event has gone out, so even "opened" must
  // not be heard.
  second->Destroy();
  play.game.Frames(2);
  EXPECT_TRUE(play.heard.events.empty());

  // A banner destroyed before its load ends hears nothing; a live one shows once loaded.
  auto gone = play.ads.CreateBannerView("banner-1", sdk::AdSize::Banner, sdk::AdPosition::Bottom);
  int loaded = 0;
  gone->events.onLoaded = [&] { ++loaded; };
  gone->Load();
  gone->Destroy();
  // Uses the same unit as the destroyed banner: destroying one view must silence that view and not
  // the unit, so the count ends at 1.
  auto banner = play.ads.CreateBannerView("banner-1", sdk::AdSize::MediumRectangle, 10, 20);
  banner->events.onLoaded = [&] { ++loaded; };
  banner->Load();
  play.game.Frames(2);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(banner->Visible());
  banner->Hide();
  EXPECT_FALSE(banner->Visible());
  auto hidden = play.ads.CreateBannerView("banner-1", sdk::AdSize::AnchoredAdaptive, sdk::AdPosition::Top);
  // Hiding before the load has to be remembered, or the banner would appear by itself once loaded.
  hidden->Hide();
  hidden->Load();
  play.game.Frames(2);
  EXPECT_TRUE(hidden->Loaded());
  EXPECT_FALSE(hidden->Visible());
}

TEST(AdsClientTest, AnswersComeOnTheChosenThreadAfterTheirLatency) {
  for (const sdk::Delivery delivery : {sdk::Delivery::MainLoop, sdk::Delivery::Worker}) {
    SCOPED_TRACE(sdk::DeliveryName(delivery));
    Service play;
    play.ads.SetDelivery(delivery);
    play.ads.SetLatency({1, 0.5});
    play.ads.SetInitializeFails(true);
    // The outer optional tells whether an answer came, the inner one whether it carried a status.
    // A failed start therefore leaves the outer one set and the inner one empty.
    std::optional<std::optional<std::string>> started;
    std::thread::id thread;
    play.ads.Initialize([&](std::optional<std::string> status) {
      started = status;
      thread = std::this_thread::get_id();
    });
    // The latency is half a second: 0.4 s is too early for an answer, and 0.6 s in total is
    // enough.
    play.game.Seconds(0.4);
    EXPECT_FALSE(started);
    play.game.Seconds(0.2);
    ASSERT_TRUE(started);
    EXPECT_FALSE(*started) << "a failed start gives no status";
    // Compares two truths: the callback ran on the test's own thread exactly when delivery is on
    // the main loop, so the worker case must show a different thread.
    EXPECT_EQ(thread == std::this_thread::get_id(), delivery == sdk::Delivery::MainLoop);
  }
}

}  // namespace
