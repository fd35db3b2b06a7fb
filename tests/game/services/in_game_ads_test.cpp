/*
 * Checks the ads shown during play: a countdown that leads to an interstitial, a button that
 * unlocks an item for a rewarded video, and a rectangular banner tied to the finish screen. The
 * tests show and hide panels, press buttons and advance time, then read the scripted provider's
 * call log to see what was asked for. Unlocks are also checked in the settings store, which
 * outlasts the button that earned them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/settings_store.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "game/scenes/InGameAdScreens.h"
#include "game/scenes/SceneKit.h"
#include "game/services/ads/InGameAdCaller.h"
#include "game/services/ads/RectBanner.h"
#include "game/services/ads/RewardedButton.h"
#include "tests/support/scripted_ads.h"
#include "tests/support/test_world.h"
#include "tests/support/ui_driver.h"

namespace {

using testing_support::ScriptedAds;

size_t Count(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

// Members are initialised in the order written, and that order is needed: the facade requires a
// world, and the panel is looked up under the facade's parent object.
struct Countdown {
  testing_support::TestWorld game;
  AdsManager& ads = ScriptedAds::Facade();
  ScriptedAds* provider = ScriptedAds::Install();
  engine::SceneObject& panel = *ads.panelParent->FindChild("InGameAdCountdown");

  size_t Shown() const { return Count(provider->calls, "ShowInterstitialAd"); }
  std::string Label() { return panel.GetComponent<InGameAdCaller>()->Count->text; }
};

TEST(InGameAdsTest, TheCountdownReadsThreeToZeroAndAsksForTheInterstitialAtThreeSecondsReadyOrNot) {
  for (const bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "ready" : "none ready");
    Countdown play;
    play.provider->interstitialReady = ready;
    play.panel.SetActive(true);
    // The first label is read before any time passes, so three one-second steps give four labels,
    // from "3" to "0".
    std::vector<std::string> labels{play.Label()};
    for (int second = 0; second < 3; ++second) {
      play.game.Seconds(1.0);
      labels.push_back(play.Label());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(play.Shown(), ready ? 1u : 0u);
    // Availability is asked once even when nothing is ready, so there is no retry; the four
    // seconds below confirm that the count does not start again.
    EXPECT_EQ(Count(play.provider->calls, "CheckInterstitialIsAvailable"), 1u);
    EXPECT_FALSE(play.panel.ActiveSelf());
    play.game.Seconds(4.0);
    EXPECT_EQ(Count(play.provider->calls, "CheckInterstitialIsAvailable"), 1u) << "the count ended";
  }
}

TEST(InGameAdsTest, ShownAgainMidCountTheCountdownStartsOverAndHiddenItAsksForNothing) {
  Countdown play;
  play.panel.SetActive(true);
  play.game.Seconds(1.5);
  play.panel.SetActive(false);
  play.panel.SetActive(true);
  EXPECT_EQ(play.Label(), "3");
  play.game.Seconds(2.9);
  // A count left over from the first showing would have ended 1.5 seconds into this one. No
  // request after 2.9 seconds proves that hiding the panel stopped it.
  EXPECT_EQ(play.Shown(), 0u);
  play.game.Seconds(0.2);
  EXPECT_EQ(play.Shown(), 1u);
  play.game.Seconds(5.0);
  EXPECT_EQ(play.Shown(), 1u) << "one chain only";

  play.panel.SetActive(true);
  play.game.Seconds(2.0);
  play.panel.SetActive(false);
  play.game.Seconds(5.0);
  // The total is still the one from the first half, since hiding the panel after two seconds ended
  // this count before its third.
  EXPECT_EQ(play.Shown(), 1u);
}

struct Unlock {
  testing_support::TestWorld game;
  AdsManager& ads = ScriptedAds::Facade();
  ScriptedAds* provider = ScriptedAds::Install();
  engine::SceneObject& canvas = scenekit::Canvas(game.World().ActiveScene(), "Canvas", 0);
  engine::SceneObject& screen = scenekit::Panel(canvas, "Screen", scenekit::Box::Fill());
  engine::SceneObject* button = nullptr;

  // The unlock is stored under this key, so each test uses its own. The button pointer is borrowed
  // from the screen and goes stale when the screen is destroyed.
  RewardedButton& Make(const char* key) {
    button = &scenekit::Button(screen, "CrownVideo", "", scenekit::Box::At({0, 0}, {300, 300}), nullptr, "").Object();
    auto& rewarded = button->AddComponent<RewardedButton>();
    rewarded.prefName = key;
    return rewarded;
  }
  size_t Asked() const { return Count(provider->calls, "ShowRewardedAd"); }
};

TEST(InGameAdsTest, ARewardedButtonAsksForOneAdAPressHoweverOftenItWasShown) {
  Unlock play;
  RewardedButton& rewarded = play.Make("CrownUnlock");
  play.provider->ending = ScriptedAds::Ending::Skip;
  // Shows the button three more times before the press. If each showing added another press
  // handler, the single press below would ask for several ads.
  for (int showing = 0; showing < 3; ++showing) {
    play.screen.SetActive(false);
    play.screen.SetActive(true);
  }
  ASSERT_TRUE(testing_support::PressButton(play.game, "CrownVideo"));
  EXPECT_EQ(play.Asked(), 1u);
  EXPECT_TRUE(play.button->ActiveSelf()) << "closed before the reward, the button stays";
  EXPECT_FALSE(play.game.Settings().HasKey("CrownUnlock"));

  play.provider->ending = ScriptedAds::Ending::Complete;
  ASSERT_TRUE(testing_support::PressButton(play.game, "CrownVideo"));
  // The count runs over both presses, so two means one ad for each.
  EXPECT_EQ(play.Asked(), 2u);
  EXPECT_EQ(play.game.Settings().GetInt("CrownUnlock"), 1);
  EXPECT_TRUE(rewarded.isItemUnlocked);
  EXPECT_FALSE(play.button->ActiveSelf());
}

TEST(InGameAdsTest, AnUnlockRemembersItselfEvenWhenTheRewardLandsAfterTheButtonIsGone) {
  Unlock play;
  play.Make("HatUnlock");
  // Keeps the ad open until EndHeld is called, which leaves time to destroy the screen in between.
  play.provider->holdEndings = true;
  ASSERT_TRUE(testing_support::PressButton(play.game, "CrownVideo"));
  play.game.World().Destroy(play.screen);
  play.game.Frames(1);
  play.provider->EndHeld();
  // The reward callback therefore has to store the key without relying on the destroyed button.
  EXPECT_EQ(play.game.Settings().GetInt("HatUnlock"), 1);

  // A later screen with the same item hides its button at once.
  engine::SceneObject& again = scenekit::Panel(play.canvas, "Again", scenekit::Box::Fill(), engine::Color::Clear, false);
  engine::SceneObject& button = again.CreateChild("HatVideo");
  button.AddComponent<engine::Button>();
  // The name is set while the panel is still inactive, so the stored unlock can be found as soon
  // as the panel is shown.
  button.AddComponent<RewardedButton>().prefName = "HatUnlock";
  again.SetActive(true);
  EXPECT_FALSE(button.ActiveSelf());
}

TEST(InGameAdsTest, TheFinishScreenShowsTheRectangularBannerAndLeavingItHidesIt) {
  Unlock play;
  play.screen.SetActive(false);
  engine::SceneObject& finish = scenekit::Panel(play.canvas, "finishPanel", scenekit::Box::Fill(),
                                                engine::Color::Clear, false);
  // Placing the banners alone raises none; the instance appears only once the finish panel is
  // active.
  PlaceRectBanners(play.canvas, GameAdPlacements());
  EXPECT_FALSE(RectBanner::Instance);
  finish.SetActive(true);
  EXPECT_TRUE(RectBanner::Instance);
  EXPECT_EQ(Count(play.provider->calls, "ShowRectBanner"), 1u);
  // A banner shown again brings the rectangle back with it.
  play.ads.ShowBanner();
  EXPECT_EQ(Count(play.provider->calls, "ShowRectBanner"), 2u);
  finish.SetActive(false);
  EXPECT_FALSE(RectBanner::Instance);
  EXPECT_EQ(Count(play.provider->calls, "HideRectBanner"), 1u);
  play.ads.ShowBanner();
  // Still two: with the finish screen gone, showing the ordinary banner no longer brings the
  // rectangle along.
  EXPECT_EQ(Count(play.provider->calls, "ShowRectBanner"), 2u);
}

}  // namespace
