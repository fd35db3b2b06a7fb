/*
 * Drives an AdMobAdsProvider, sitting behind the AdsManager facade, through consent, start, loads,
 * shows and retries against scripted ad and consent clients. The AdMob fixture wires these
 * together; a test sets the facade's fields and queues the answers it wants, and Start then sets
 * the placement and initialises the provider. Answers have to be queued before the load they are
 * meant for. Time is moved on with Seconds and Frames, so retries and delays are checked by how
 * far the clock was run. Results are read from the service's call list, the facade's flags, the
 * callbacks and the debug log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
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

namespace {

using Placement = AdsManager::AdmobAdPlacements;

// A facade with the provider on it, every format served, and the stand-ins at hand.
struct AdMob {
  // The dispatcher's state outlives a fixture, so it is cleared on both sides; the destructor's
  // call comes while the world still exists, because members are destroyed after its body.
  AdMob() { MainThreadDispatcher::ResetForLaunch(); }
  ~AdMob() { MainThreadDispatcher::ResetForLaunch(); }

  testing_support::TestWorld game;
  // These initialisers run from top to bottom and lean on each other: the facade gets its networks
  // and units before Added puts the provider on it, and the clients come out of game's world.
  AdsManager& ads = Serving(testing_support::ScriptedAds::Facade());
  AdMobAdsProvider& provider = Added();
  sdk::AdsClient& service = game.World().Module<sdk::AdsClient>();
  sdk::ConsentClient& consent = game.World().Module<sdk::ConsentClient>();

  // Static, so a test that builds its own world can prepare a facade the same way. Three app-open
  // units are given so that taking them in turn can be seen.
  static AdsManager& Serving(AdsManager& facade) {
    for (auto* network : {&facade.bannerNetworkType, &facade.rectBannerNetworkType, &facade.interstitialNetworkType,
                          &facade.rewardedNetworkType, &facade.appOpenNetworkType})
      *network = AdsManager::NetworkType::Admob;
    facade.admobInterstitialID = {"interstitial-1"};
    facade.admobStaticInterstitialID = {"static-1"};
    facade.admobRewardedID = {"rewarded-1"};
    facade.admobAppOpenID = {"open-0", "open-1", "open-2"};
    facade.admobBannerID = "banner-1";
    facade.admobRectBannerID = "rect-1";
    return facade;
  }
  AdMobAdsProvider& Added() {
    auto& added = ads.Object().AddComponent<AdMobAdsProvider>();
    ads.AddProvider(added);
    return added;
  }
  // The placement is set first because Initialize leads on to the preloading, which goes by it.
  void Start(Placement placement = Placement::AllPlacements) {
    ads.admobAdPlacement = placement;
    provider.Initialize();
    // Consent, the start and the first loads each answer a frame or two later.
    game.Seconds(0.5);
  }
  // The ad units of every load asked for, in order.
  std::vector<std::string> Loads(const std::string& format = {}) const {
    // An empty format lets loads of every format through; retries are listed like first loads.
    std::vector<std::string> units;
    for (const sdk::AdCall& call : service.Calls())
      if (call.operation == "load" && (format.empty() || call.format == format)) units.push_back(call.adUnit);
    return units;
  }
  std::vector<double> LoadTimes(const std::string& unit) const {
    std::vector<double> times;
    for (const sdk::AdCall& call : service.Calls())
      if (call.operation == "load" && call.adUnit == unit) times.push_back(call.realTime);
    return times;
  }
};

TEST(AdMobAdsProviderTest, ConsentThenOneStartThenEveryPlacementIsPreloaded) {
  testing_support::ExpectErrorLines({
      "Error From Load and Show Form Method: form broke",
      "Error from OnConsentInfoUpdated Method start : offline",
  });
  struct Case {
    const char* name;
    std::optional<sdk::FormError> infoError;
    sdk::ConsentFormAnswer answer;
    bool starts;
  };
  // Only an answer of NotRequired or Consents may lead to a start; in the other three cases no
  // load may go out.
  for (const Case& c : {Case{"not required", std::nullopt, sdk::ConsentFormAnswer::NotRequired, true},
                        Case{"consents", std::nullopt, sdk::ConsentFormAnswer::Consents, true},
                        Case{"declines", std::nullopt, sdk::ConsentFormAnswer::Declines, false},
                        Case{"form error", std::nullopt, sdk::ConsentFormAnswer::Error, false},
                        Case{"info error", sdk::FormError{2, "offline"}, sdk::ConsentFormAnswer::Consents, false}}) {
    SCOPED_TRACE(c.name);
    AdMob play;
    play.consent.SetInfoUpdateError(c.infoError);
    play.consent.SetFormAnswer(c.answer, {4, "form broke"});
    play.Start();
    // With the half second in Start this makes 4.5 s, past the second consent request that follows
    // an info error after 3 s; that one fails as well, since the error stays set.
    play.game.Seconds(4.0);
    EXPECT_EQ(play.provider.CheckADsInitialized(), c.starts);
    EXPECT_EQ(play.Loads().empty(), !c.starts);
    if (c.starts) {
      EXPECT_EQ(play.Loads(), (std::vector<std::string>{"rewarded-1", "interstitial-1", "static-1", "open-0"}));
      // A second call after the start must not reach the service again, hence one initialize in
      // the count below.
      play.provider.InitializeAds();
      play.game.Frames(3);
      size_t starts = 0;
      for (const auto& call : play.service.Calls()) starts += call.operation == "initialize";
      EXPECT_EQ(starts, 1u);
    }
  }
}

TEST(AdMobAdsProviderTest, FailedLoadsRetryByTheTableAndRequestsDuringALoadStartNoOther) {
  testing_support::ExpectErrorLines({"Interstitial ad failed to load an ad with error : No fill."});
  AdMob play;
  // Three failures are queued and the fourth load is filled, so the loads fall at about 0, 2, 6
  // and 10 s.
  for (int i = 0; i < 3; ++i) play.service.QueueLoad("interstitial-1", sdk::LoadOutcome::NoFill());
  play.Start(Placement::None);
  play.provider.LoadInterstitialAD();
  // Asked for while the first load is still out, as is the ShowInterstitial below; neither may add
  // a load to the four counted.
  play.provider.LoadInterstitialAD();
  EXPECT_FALSE(play.ads.CheckInterstitialIsAvailable());
  play.ads.ShowInterstitial();
  play.game.Seconds(20.0);
  const std::vector<double> times = play.LoadTimes("interstitial-1");
  ASSERT_EQ(times.size(), 4u);
  const double frame = 1.0 / 60.0;
  const std::vector<double> delays{0, 2, 4, 4};
  // The answer to a load takes a frame to arrive and the delay counts from there, so a gap is the
  // delay plus a frame, give or take two frames. delays[0] only keeps the indexes in step.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], delays[i] + frame, 2 * frame) << i;
  EXPECT_TRUE(play.ads.CheckInterstitialIsAvailable());
  EXPECT_EQ(play.provider._interstitialRetryAttempt, 0);
}

TEST(AdMobAdsProviderTest, AppOpenLoadsTakeTheIdentifiersInTurn) {
  AdMob play;
  // Keeps a loaded ad from being shown at once, as happens before the scene switch, so that each
  // request below can start a new load.
  play.ads.isSceneSwitchedForAppOpen = true;
  play.Start(Placement::AppOpenPlacement);
  for (int i = 0; i < 3; ++i) {
    play.provider.LoadAppOpenAD();
    play.game.Frames(3);
  }
  // Start's preload takes open-0, and the three requests take open-1, open-2 and, past the end of
  // the list, open-0 again.
  EXPECT_EQ(play.Loads("app open"), (std::vector<std::string>{"open-0", "open-1", "open-2", "open-0"}));
}

TEST(AdMobAdsProviderTest, ARewardedAdReenablesAppOpenTwoSecondsAfterTheLaterOfRewardAndClose) {
  AdMob play;
  play.Start(Placement::RewardedPlacement);
  ASSERT_TRUE(play.ads.CheckRewardIsAvailable());
  std::vector<std::string> outcomes;
  play.ads.ShowRewardAd([&](const std::string& outcome) { outcomes.push_back(outcome); });
  EXPECT_FALSE(play.ads.isReadyToShowAppOpen);
  play.game.Seconds(5.2);
  EXPECT_EQ(outcomes, std::vector<std::string>{"Rewarded Completed"});
  play.game.Seconds(3.0);  // the player stays on the video after the reward
  // The reward came about 3 s ago, so a wait of 2 s counted from the reward would be over by now;
  // the close has not come, so the flag stays off.
  EXPECT_FALSE(play.ads.isReadyToShowAppOpen);
  play.service.PressClose();
  // The checks fall 1.9 s and then 2.1 s after the close, one on each side of the 2 s wait.
  play.game.Seconds(1.9);
  EXPECT_FALSE(play.ads.isReadyToShowAppOpen);
  play.game.Seconds(0.2);
  EXPECT_TRUE(play.ads.isReadyToShowAppOpen);
}

TEST(AdMobAdsProviderTest, EveryPaidEventIsReportedInFullEvenWithoutANetworkName) {
  AdMob play;
  // Must be queued before the load is asked for. This fill carries no response information, which
  // is why the network name below is empty.
  play.service.QueueLoad("interstitial-1", sdk::LoadOutcome::FillWithoutResponse());
  sdk::ShowScript script;
  script.value = {123456789, "USD"};
  script.paidEvents = 2;
  play.service.SetShowScript(script);
  play.Start(Placement::None);
  play.provider.LoadInterstitialAD();
  play.game.Frames(3);
  std::vector<std::string> outcomes;
  play.ads.ShowInterstitial([&](const std::string& outcome) { outcomes.push_back(outcome); });
  play.game.Seconds(1.2);
  play.service.PressClose();
  play.game.Frames(3);
  EXPECT_EQ(outcomes, std::vector<std::string>{"Interstitial Shown"});
  const auto revenue = play.game.World().Module<sdk::AttributionClient>().Tracked();
  ASSERT_EQ(revenue.size(), 2u);
  EXPECT_EQ(revenue[0].source, "admob_sdk");
  // The ad value is in millionths: 123456789 / 1,000,000 = 123.456789.
  EXPECT_DOUBLE_EQ(revenue[0].amount, 123.456789);
  EXPECT_EQ(revenue[0].network, "");
  EXPECT_TRUE(engine::DebugLog::Contains("Interstitial ad paid 123456789 USD."));
}

}  // namespace

namespace {

TEST(AdMobAdsProviderTest, AppOpenAdsComeOnTheSecondQualifyingFocusAndNeverBackFromAnotherAd) {
  AdMob play;
  play.ads.isSceneSwitchedForAppOpen = true;  // in the salon: a loaded app-open ad waits for a focus
  play.Start();
  ASSERT_TRUE(play.provider._appOpenAd);
  engine::World& world = play.game.World();
  world.SendApplicationFocus(true);  // the run's first: nothing
  play.game.Seconds(1.0);
  EXPECT_FALSE(play.service.AdOnScreen());

  // Back from an interstitial: app-open ads are off until a second after its close.
  play.ads.ShowInterstitial();
  play.game.Seconds(1.1);
  play.service.PressClose();
  play.game.Seconds(0.8);
  EXPECT_FALSE(play.service.AdOnScreen());

  // Back from another app.
  play.game.Seconds(1.0);
  ASSERT_TRUE(play.ads.isReadyToShowAppOpen);
  world.SendApplicationFocus(false);
  world.SendApplicationFocus(true);
  // The ad shows about half a second after the focus: still nothing at 0.45 s, on screen by 0.55
  // s.
  play.game.Seconds(0.45);
  EXPECT_FALSE(play.service.AdOnScreen());
  play.game.Seconds(0.1);
  ASSERT_TRUE(play.service.AdOnScreen());
  EXPECT_EQ(play.service.AdOnScreen()->Format(), sdk::AdFormat::AppOpen);

  // A load asked for meanwhile never throws away the ad on screen: its close still comes.
  const auto shown = play.service.AdOnScreen();
  play.provider.LoadAppOpenAD();
  play.game.Frames(3);
  EXPECT_FALSE(shown->Destroyed());
  play.game.Seconds(1.1);
  play.service.PressClose();
  play.game.Frames(3);
  EXPECT_TRUE(engine::DebugLog::Contains("App open ad full screen content closed."));
}

TEST(AdMobAdsProviderTest, AFailingBannerRetriesAfterFiveTenTwentyFortyAndSixtySeconds) {
  testing_support::ExpectErrorLines({"Banner view failed to load an ad with error : No fill.",
                                     "Banner view loading after : "});
  AdMob play;
  for (int i = 0; i < 7; ++i) play.service.QueueLoad("banner-1", sdk::LoadOutcome::NoFill());
  play.Start(Placement::None);
  play.provider.LoadBannerAD();
  // The six waits add up to 5 + 10 + 20 + 40 + 60 + 60 = 195 s, so the seventh load falls well
  // inside 240 s.
  play.game.Seconds(240.0);
  const std::vector<double> times = play.LoadTimes("banner-1");
  ASSERT_GE(times.size(), 7u);
  // The wait doubles from 5 s and stops at 60: after 40 the next would be 80, which is cut to 60.
  const std::vector<double> delays{0, 5, 10, 20, 40, 60, 60};
  for (size_t i = 1; i < delays.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], delays[i], 0.05) << i;
}

TEST(AdMobAdsProviderTest, AnswersQueuedForAProviderThatIsGoneDoNothing) {
  AdMob play;
  play.service.SetLatency({0, 0.0});
  play.Start(Placement::None);
  play.provider.LoadInterstitialAD();
  play.provider.LoadRewardedAD();
  // No frame runs between the loads and this, so the answers meet a provider that is already
  // destroyed; with the latency at zero they are due at once.
  play.game.World().Destroy(play.provider);
  play.game.Frames(4);
  EXPECT_FALSE(play.ads.CheckInterstitialIsAvailable());
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);
}

}  // namespace

namespace {

// Gaps between successive loads, in whole seconds: each answer takes a frame more.
std::vector<double> Gaps(const std::vector<double>& times) {
  std::vector<double> gaps;
  for (size_t i = 1; i < times.size(); ++i) gaps.push_back(std::round(times[i] - times[i - 1]));
  return gaps;
}

TEST(AdMobAdsProviderTest, EachFormatRetriesByItsOwnDelays) {
  testing_support::ExpectErrorLines({"failed to load an ad with error : ", "load event fired with"});
  struct Case {
    const char* name;
    const char* unit;
    sdk::LoadOutcome outcome;
    int failures;
    void (AdMobAdsProvider::*load)();
    std::vector<double> gaps;
  };
  // gaps holds the waits after each failure in turn, up to the cap: 4 s for the interstitial, 8 s
  // for a static interstitial answered with neither ad nor error, 16 s for the others.
  const Case cases[] = {
      {"interstitial, neither ad nor error", "interstitial-1", sdk::LoadOutcome::Neither(), 3,
       &AdMobAdsProvider::LoadInterstitialAD, {2, 4, 4}},
      {"rewarded", "rewarded-1", sdk::LoadOutcome::NoFill(), 5, &AdMobAdsProvider::LoadRewardedAD, {2, 4, 8, 16, 16}},
      {"static interstitial, error", "static-1", sdk::LoadOutcome::Failure(3, "broken"), 5,
       &AdMobAdsProvider::LoadStaticInterstitialAD, {2, 4, 8, 16, 16}},
      {"static interstitial, neither", "static-1", sdk::LoadOutcome::Neither(), 4,
       &AdMobAdsProvider::LoadStaticInterstitialAD, {2, 4, 8, 8}},
      {"app open", "open-0", sdk::LoadOutcome::NoFill(), 5, &AdMobAdsProvider::LoadAppOpenAD, {2, 4, 8, 16, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdMob play;
    // One unit only: with the usual three the retries would move on to open-1, and the times of
    // open-0 would not show the delays.
    play.ads.admobAppOpenID = {"open-0"};
    play.ads.isSceneSwitchedForAppOpen = true;
    for (int i = 0; i < c.failures; ++i) play.service.QueueLoad(c.unit, c.outcome);
    play.Start(Placement::None);
    (play.provider.*c.load)();
    play.game.Seconds(80.0);
    std::vector<double> gaps = Gaps(play.LoadTimes(c.unit));
    // Cuts off the gaps of loads past the scripted failures; if there were too few, the added
    // zeros make the comparison fail.
    gaps.resize(c.gaps.size());
    EXPECT_EQ(gaps, c.gaps);
  }

  // The app-open counter never resets: after a success the next failure waits 16 s.
  AdMob play;
  play.ads.admobAppOpenID = {"open-0"};
  play.ads.isSceneSwitchedForAppOpen = true;
  // Four failures put the loads at about 0, 2, 6, 14 and 30 s; the fifth fills, within the 40 s
  // run below.
  for (int i = 0; i < 4; ++i) play.service.QueueLoad("open-0", sdk::LoadOutcome::NoFill());
  play.service.QueueLoad("open-0", sdk::LoadOutcome::Fill());
  play.service.QueueLoad("open-0", sdk::LoadOutcome::NoFill());
  play.Start(Placement::None);
  play.provider.LoadAppOpenAD();
  play.game.Seconds(40.0);
  ASSERT_TRUE(play.provider._appOpenAd);
  play.provider.LoadAppOpenAD();
  play.game.Seconds(20.0);
  const std::vector<double> times = play.LoadTimes("open-0");
  ASSERT_EQ(times.size(), 7u);
  // times[5] is the load asked for after the success, which fails, and times[6] is its retry; a
  // counter that had been reset would give 2 s here.
  EXPECT_NEAR(times[6] - times[5], 16.0, 0.05);
}

TEST(AdMobAdsProviderTest, EachPlacementPreloadsItsFormatsAndAFailedStartLoadsNothing) {
  testing_support::ExpectErrorLines({"Google Mobile Ads initialization failed."});
  struct Case {
    Placement placement;
    std::vector<std::string> loads;
  };
  for (const Case& c : {Case{Placement::AppOpenPlacement, {"open-0"}}, Case{Placement::RewardedPlacement, {"rewarded-1"}},
                        Case{Placement::AllPlacements, {"rewarded-1", "interstitial-1", "static-1", "open-0"}},
                        Case{Placement::None, {}}}) {
    SCOPED_TRACE(static_cast<int>(c.placement));
    AdMob play;
    play.ads.isSceneSwitchedForAppOpen = true;
    play.Start(c.placement);
    EXPECT_EQ(play.Loads(), c.loads);
    // The rectangular banner's view is made with all placements, but loads only when shown.
    EXPECT_EQ(static_cast<bool>(play.provider._rectBannerView), c.placement == Placement::AllPlacements);
  }

  AdMob play;
  play.service.SetInitializeFails(true);
  play.Start();
  play.game.Seconds(30.0);
  EXPECT_FALSE(play.provider.CheckADsInitialized());
  // One line after 30 s: a failed start is not tried again on its own.
  EXPECT_EQ(testing_support::ErrorLinesWith("Google Mobile Ads initialization failed."), 1u);
  // Asked for by hand too, the placements and both shows must not produce a load while the start
  // has failed.
  play.provider.LoadAdsPlacements();
  play.ads.ShowInterstitial();
  play.ads.ShowRewardAd();
  play.game.Seconds(30.0);
  EXPECT_TRUE(play.Loads().empty());
}

TEST(AdMobAdsProviderTest, TestAdsUseThePublishedUnitsButAnEmptyListStillLoadsNothing) {
  AdMob play;
  play.ads.enableAdmobTestAds = true;
  // Two kinds of empty: the rectangular banner's single string gives way to the test unit, while
  // an empty list for the static interstitial means no load, test ads or not.
  play.ads.admobRectBannerID.clear();
  play.ads.admobStaticInterstitialID.clear();
  play.ads.isSceneSwitchedForAppOpen = true;
  play.Start();
  // Neither banner is loaded by Start, so both are asked for here and come last in the list.
  play.provider.LoadBannerAD();
  play.provider.ShowRectBanner();
  play.game.Frames(3);
  EXPECT_EQ(play.Loads(), (std::vector<std::string>{AdMobAdsProvider::kTestRewarded, AdMobAdsProvider::kTestInterstitial,
                                                    AdMobAdsProvider::kTestAppOpen, AdMobAdsProvider::kTestBanner,
                                                    AdMobAdsProvider::kTestRectBanner}));
  EXPECT_TRUE(engine::DebugLog::Contains("Interstitial ID is empty..."));
  EXPECT_TRUE(engine::DebugLog::Contains("<color=red> Test Ads Enabled for Admob</color>"));
}

TEST(AdMobAdsProviderTest, EveryFullScreenFormatWritesItsEventLinesInOrder) {
  struct Case {
    const char* event;
    std::function<void(AdMob&)> show;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Interstitial ad", [](AdMob& play) { play.ads.ShowInterstitial(); }, {"Showing Interstitial AD"}},
      {"Static Interstitial ad", [](AdMob& play) { play.ads.ShowStaticInterstitial(); },
       {"Showing Static Interstitial AD"}},
      {"Rewarded ad", [](AdMob& play) { play.ads.ShowRewardAd(); }, {}},
      {"App open ad", [](AdMob& play) { play.provider.ShowAppOpenAD(); }, {"Showing App Open AD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    AdMob play;
    play.ads.isSceneSwitchedForAppOpen = true;
    play.Start();
    // Drops the lines written by the start and the preloading, so only those of the show and the
    // close are compared.
    engine::DebugLog::Clear();
    c.show(play);
    play.game.Seconds(5.5);
    ASSERT_TRUE(play.service.CloseButtonShown());
    play.service.PressClose();
    // Covers the 2 s between a rewarded ad's close and the line about activating the app-open
    // check.
    play.game.Seconds(2.5);
    std::vector<std::string> expected = c.lines;
    const std::string event = c.event;
    // The paid line is written as the event comes, the others once the dispatcher runs them.
    for (const char* line : {" paid 12500 USD.", " full screen content opened.", " recorded an impression.",
                             " full screen content closed."})
      expected.push_back(event + line);
    expected.push_back("MY LOG: Activating App Open Check");
    std::vector<std::string> seen;
    // Keeps the first appearance of each expected line in log order: a missing or misplaced line
    // fails the comparison, a repeated one does not.
    for (const engine::LogLine& line : engine::DebugLog::Lines())
      if (std::find(expected.begin(), expected.end(), line.text) != expected.end() &&
          std::find(seen.begin(), seen.end(), line.text) == seen.end())
        seen.push_back(line.text);
    EXPECT_EQ(seen, expected);
  }
}

TEST(AdMobAdsProviderTest, AnAppOpenAdLoadedOnTheSplashShowsAtOnceAndItsCloseMovesOn) {
  AdMob play;
  int movedOn = 0;
  // The flag for the scene switch is still off here, so the ad shows as soon as it is loaded, and
  // its close runs this callback once and empties the list.
  play.ads.OnLoadSceneOnAppOpenCloseOnStart.push_back([&] { ++movedOn; });
  play.Start(Placement::AppOpenPlacement);
  play.game.Seconds(0.6);
  ASSERT_TRUE(play.service.AdOnScreen());
  EXPECT_EQ(play.service.AdOnScreen()->Format(), sdk::AdFormat::AppOpen);
  play.game.Seconds(1.0);
  play.service.PressClose();
  play.game.Frames(3);
  EXPECT_EQ(movedOn, 1);
  EXPECT_TRUE(play.ads.OnLoadSceneOnAppOpenCloseOnStart.empty());

  // Loaded after the switch: it waits for a focus, and the splash's callbacks are dropped.
  play.ads.isSceneSwitchedForAppOpen = true;
  play.ads.OnLoadSceneOnAppOpenCloseOnStart.push_back([&] { ++movedOn; });
  // The test asks for no load here; the ad found below was fetched by the provider after the
  // close.
  play.game.Seconds(2.0);
  ASSERT_TRUE(play.provider._appOpenAd);
  EXPECT_FALSE(play.service.AdOnScreen());
  EXPECT_TRUE(play.ads.OnLoadSceneOnAppOpenCloseOnStart.empty());
  EXPECT_EQ(movedOn, 1);
}

TEST(AdMobAdsProviderTest, TheReplacementShowsTheStaticInterstitialBehindTheLoadingPanel) {
  AdMob play;
  play.ads.isSceneSwitchedForAppOpen = true;
  play.ads.canReplaceAppOpenAd = true;
  play.game.Settings().SetInt(AdsManager::kFirstOpenKey, 2);
  play.Start();
  engine::SceneObject& panel = *play.ads._loadingPanelForAppOpenReplacement;
  // The app-open request ends in the static interstitial, so the unit on screen is static-1, and
  // the panel is up until the close.
  play.provider.ShowAppOpenAD();
  EXPECT_TRUE(engine::DebugLog::Contains("AppOpen ad replaced with static Interstitial..."));
  ASSERT_TRUE(play.service.AdOnScreen());
  EXPECT_EQ(play.service.AdOnScreen()->AdUnit(), "static-1");
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_FALSE(play.ads.isReadyToShowAppOpen);
  play.game.Seconds(1.1);
  play.service.PressClose();
  play.game.Seconds(1.0);
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_TRUE(play.ads.isReadyToShowAppOpen);
}

}  // namespace

namespace {

TEST(AdMobAdsProviderTest, AfterAConsentErrorAdsStartOnlyWhenTheyMayAndOtherwiseConsentIsAskedAgain) {
  testing_support::ExpectErrorLines({"Error from OnConsentInfoUpdated Method start : offline"});
  for (const bool consentedBefore : {true, false}) {
    SCOPED_TRACE(consentedBefore ? "consented on an earlier run" : "never consented");
    // Does by hand what AdMob does for the other tests. AdMob is not used because it asks for the
    // consent client while it is built, and the status file has to be written before that.
    MainThreadDispatcher::ResetForLaunch();
    testing_support::TestWorld game;
    if (consentedBefore)
      std::ofstream(game.DataDirectory() / sdk::ConsentClient::kStatusFileName)
          << R"({"status":")" << sdk::ConsentStatusName(sdk::ConsentStatus::Obtained) << R"("})";
    sdk::ConsentClient& consent = game.World().Module<sdk::ConsentClient>();
    consent.SetInfoUpdateError(sdk::FormError{2, "offline"});
    consent.SetFormAnswer(sdk::ConsentFormAnswer::Consents);
    AdsManager& ads = AdMob::Serving(testing_support::ScriptedAds::Facade());
    ads.admobAdPlacement = Placement::None;
    auto& provider = ads.Object().AddComponent<AdMobAdsProvider>();
    ads.AddProvider(provider);
    provider.Initialize();
    // The next step comes 3 s after the error: nothing has started at 2.9 s, and the run to 3.2 s
    // goes past it.
    game.Seconds(2.9);
    EXPECT_FALSE(provider.CheckADsInitialized());
    EXPECT_EQ(consent.InfoRequests().size(), 1u);
    // Only the run without earlier consent asks again, so the error has to be gone by then for it
    // to get an answer.
    if (!consentedBefore) consent.SetInfoUpdateError(std::nullopt);
    game.Seconds(0.3);
    // With consent kept from before, the ads start 3 s on; without it, the consent is
    // asked again then, and this time it answers.
    EXPECT_EQ(consent.InfoRequests().size(), consentedBefore ? 1u : 2u);
    game.Seconds(0.5);
    EXPECT_TRUE(provider.CheckADsInitialized());
    size_t starts = 0;
    for (const auto& call : game.World().Module<sdk::AdsClient>().Calls()) starts += call.operation == "initialize";
    EXPECT_EQ(starts, 1u);
    MainThreadDispatcher::ResetForLaunch();
  }
}

}  // namespace

namespace {

TEST(AdMobAdsProviderTest, AFailedOpenOrAnUnrewardedCloseLeavesAppOpenAdsOffAndGrantsNothing) {
  testing_support::ExpectErrorLines({"Interstitial ad failed to open full screen content with error : "});
  AdMob play;
  play.ads.isSceneSwitchedForAppOpen = true;
  play.Start();
  std::vector<std::string> outcomes;
  play.ads.ShowRewardAd([&](const std::string& outcome) { outcomes.push_back(outcome); });
  // The reward takes about 5 s, so a close at 2 s comes without one; the 6 s that follow are more
  // than the 2 s wait that would turn app-open ads back on.
  play.game.Seconds(2.0);
  play.service.PressClose();  // before the reward
  play.game.Seconds(6.0);
  EXPECT_TRUE(outcomes.empty());
  EXPECT_FALSE(play.ads.isReadyToShowAppOpen);

  // Turns the flag on again, so that finding it off at the end is the work of the failed open and
  // not left from the rewarded ad.
  play.provider.EnableAppOpenCheck();
  play.game.Frames(3);
  sdk::ShowScript failing;
  failing.failToOpen = true;
  play.service.SetShowScript(failing);
  // The prefixes tell which callback ran; exactly one entry, from the failure callback, is
  // expected.
  play.ads.ShowInterstitial([&](const std::string& outcome) { outcomes.push_back("complete: " + outcome); }, {},
                            [&](const std::string& outcome) { outcomes.push_back("failed: " + outcome); });
  play.game.Seconds(6.0);
  EXPECT_EQ(outcomes, std::vector<std::string>{"failed: Interstitial Failed To Show"});
  EXPECT_FALSE(play.ads.isReadyToShowAppOpen);
  EXPECT_FALSE(play.service.AdOnScreen());
}

}  // namespace
