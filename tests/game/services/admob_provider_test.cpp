#include <gtest/gtest.h>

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
  AdMob() { MainThreadDispatcher::ResetForLaunch(); }
  ~AdMob() { MainThreadDispatcher::ResetForLaunch(); }

  testing_support::TestWorld game;
  AdsManager& ads = Serving(testing_support::ScriptedAds::Facade());
  AdMobAdsProvider& provider = Added();
  sdk::AdsClient& service = game.World().Module<sdk::AdsClient>();
  sdk::ConsentClient& consent = game.World().Module<sdk::ConsentClient>();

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
  void Start(Placement placement = Placement::AllPlacements) {
    ads.admobAdPlacement = placement;
    provider.Initialize();
    // Consent, the start and the first loads each answer a frame or two later.
    game.Seconds(0.5);
  }
  // The ad units of every load asked for, in order.
  std::vector<std::string> Loads(const std::string& format = {}) const {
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
    play.game.Seconds(4.0);
    EXPECT_EQ(play.provider.CheckADsInitialized(), c.starts);
    EXPECT_EQ(play.Loads().empty(), !c.starts);
    if (c.starts) {
      EXPECT_EQ(play.Loads(), (std::vector<std::string>{"rewarded-1", "interstitial-1", "static-1", "open-0"}));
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
  for (int i = 0; i < 3; ++i) play.service.QueueLoad("interstitial-1", sdk::LoadOutcome::NoFill());
  play.Start(Placement::None);
  play.provider.LoadInterstitialAD();
  play.provider.LoadInterstitialAD();
  EXPECT_FALSE(play.ads.CheckInterstitialIsAvailable());
  play.ads.ShowInterstitial();
  play.game.Seconds(20.0);
  const std::vector<double> times = play.LoadTimes("interstitial-1");
  ASSERT_EQ(times.size(), 4u);
  const double frame = 1.0 / 60.0;
  const std::vector<double> delays{0, 2, 4, 4};
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], delays[i] + frame, 2 * frame) << i;
  EXPECT_TRUE(play.ads.CheckInterstitialIsAvailable());
  EXPECT_EQ(play.provider._interstitialRetryAttempt, 0);
}

TEST(AdMobAdsProviderTest, AppOpenLoadsTakeTheIdentifiersInTurn) {
  AdMob play;
  play.ads.isSceneSwitchedForAppOpen = true;
  play.Start(Placement::AppOpenPlacement);
  for (int i = 0; i < 3; ++i) {
    play.provider.LoadAppOpenAD();
    play.game.Frames(3);
  }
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
  EXPECT_FALSE(play.ads.isReadyToShowAppOpen);
  play.service.PressClose();
  play.game.Seconds(1.9);
  EXPECT_FALSE(play.ads.isReadyToShowAppOpen);
  play.game.Seconds(0.2);
  EXPECT_TRUE(play.ads.isReadyToShowAppOpen);
}

TEST(AdMobAdsProviderTest, EveryPaidEventIsReportedInFullEvenWithoutANetworkName) {
  AdMob play;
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
  play.game.Seconds(240.0);
  const std::vector<double> times = play.LoadTimes("banner-1");
  ASSERT_GE(times.size(), 7u);
  const std::vector<double> delays{0, 5, 10, 20, 40, 60, 60};
  for (size_t i = 1; i < delays.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], delays[i], 0.05) << i;
}

TEST(AdMobAdsProviderTest, AnswersQueuedForAProviderThatIsGoneDoNothing) {
  AdMob play;
  play.service.SetLatency({0, 0.0});
  play.Start(Placement::None);
  play.provider.LoadInterstitialAD();
  play.provider.LoadRewardedAD();
  play.game.World().Destroy(play.provider);
  play.game.Frames(4);
  EXPECT_FALSE(play.ads.CheckInterstitialIsAvailable());
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
