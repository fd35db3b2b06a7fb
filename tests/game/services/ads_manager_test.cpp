/*
 * Checks how the ads facade starts its providers, routes requests to them, reads its networks from
 * remote configuration and moves the game out of the services scene. Tests of the whole start-up
 * boot that scene through Launch, which records scene loads with their game time, while most
 * others put a facade in a bare TestWorld and call it directly. Scripted providers sit at the far
 * end: a test sets what they have ready, acts on the facade, then reads their call lists, the log
 * and the stored settings. The facade is found through a static Instance, so it has to be looked
 * up afresh after a relaunch.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/debug_log.h"
#include "engine/settings_store.h"
#include "engine/ui_text.h"
#include "game/scenes/ServicesScene.h"
#include "game/services/ads/AdsManager.h"
#include "sdk/remote_value.h"
#include "tests/game/services/services_game.h"
#include "tests/support/expected_errors.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/scripted_ads.h"
#include "tests/support/test_world.h"
#include "tests/support/ui_driver.h"

namespace {

using engine::LogLevel;
using services_test::ServicesGame;
using testing_support::ScriptedAds;
using Network = AdsManager::NetworkType;

// A loaded configuration holding exactly these values, read as strictly as the real one.
class Values final : public RemoteConfigValues {
 public:
  explicit Values(std::map<std::string, std::string> values) : values_(std::move(values)) {}
  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
  }
  std::optional<long long> GetInt(std::string_view key) const override { return Read(key).AsInteger(); }
  std::optional<bool> GetBool(std::string_view key) const override { return Read(key).AsBoolean(); }
  std::optional<std::string> GetString(std::string_view key) const override { return Read(key).AsString(); }

 private:
  // All three getters go through here, so how strictly text is read is decided by sdk::RemoteValue
  // and not by this class. A missing key becomes a default-built value rather than an empty
  // string. The key is copied into a std::string because this map's default ordering cannot look
  // up a string_view.
  sdk::RemoteValue Read(std::string_view key) const {
    auto found = values_.find(std::string(key));
    return found == values_.end() ? sdk::RemoteValue() : sdk::RemoteValue(found->second);
  }
  std::map<std::string, std::string> values_;
};

// Matches whole entries, not parts of them. The cast turns the signed result of std::count into
// the unsigned type that the checks compare with.
size_t Count(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

// The whole services scene, the game's own facade in it, counting the scene loads.
struct Launch {
  ServicesGame play;
  std::vector<std::pair<std::string, double>> scenes;

  Launch() { Watch(); }
  // The observer captures this, so a Launch must stay where it was built for as long as the world
  // can load scenes. The time stored is game time at the moment of the load.
  void Watch() {
    play.game.World().Scenes().loaded.push_back([this](engine::Scene& scene) {
      scenes.emplace_back(scene.Name(), play.game.World().Time().time);
    });
  }
  // The observer hangs on the world's scene list, so it is added again once Restart has run.
  // Clearing first makes the counts belong to the new launch alone.
  void Relaunch() {
    scenes.clear();
    play.Restart();
    Watch();
  }
  // Reads Instance on each call so that it follows the facade across a relaunch. It does not check
  // for null, so it may be used only once a facade exists, which means after Boot.
  AdsManager& Ads() { return *AdsManager::Instance; }
  size_t Loads(const std::string& name) const {
    return static_cast<size_t>(std::count_if(scenes.begin(), scenes.end(), [&](auto& s) { return s.first == name; }));
  }
  engine::SceneObject* Dialog() { return play.game.World().FindObject("ConsentDialogue(Clone)"); }
  // Counts the direct children of the panel parent, because a lookup by name returns a single
  // object and would hide a second dialog.
  size_t Dialogs() {
    size_t count = 0;
    for (const auto& child : Ads().panelParent->Children()) count += child->Name() == "ConsentDialogue(Clone)";
    return count;
  }
};

TEST(AdsManagerTest, OneFacadePerLaunchCountsTheLaunchAndSwitchesToTheEntranceAtNineSecondsOnce) {
  Launch launch;
  launch.play.Boot();
  EXPECT_EQ(launch.play.game.Settings().GetInt(AdsManager::kFirstOpenKey), 1);
  // The services scene again: its facade is a second copy and goes at once.
  launch.play.game.World().Scenes().Load(kServicesSceneName);
  launch.play.Frames(2);
  // The second copy must be gone and must not have counted as a launch, so the stored number is
  // still 1 after the services scene has loaded twice.
  EXPECT_EQ(launch.play.game.World().FindAll<AdsManager>().size(), 1u);
  EXPECT_EQ(launch.play.game.Settings().GetInt(AdsManager::kFirstOpenKey), 1);

  ASSERT_TRUE(launch.play.RunUntilScene("MainScene"));
  EXPECT_NEAR(launch.scenes.back().second, 9.0, 0.05);
  // Runs to about 21 seconds of game time, well past the nine-second mark, to show that neither
  // the timer nor the duplicate facade loads the scene again.
  launch.play.game.Seconds(12.0);
  EXPECT_EQ(launch.Loads("MainScene"), 1u);
  EXPECT_EQ(ServicesGame::LinesWith("Next Scene Loaded...").size(), 1u);
  EXPECT_TRUE(launch.Ads().isSceneSwitchedForAppOpen);

  // The settings outlive the restart, which is why the same key goes from 1 to 2 here.
  launch.Relaunch();
  launch.play.Boot();
  EXPECT_EQ(launch.play.game.Settings().GetInt(AdsManager::kFirstOpenKey), 2);
}

TEST(AdsManagerTest, TheFirstAppOpenCloseSwitchesEarlyAndTheTimerThenLoadsNothingMore) {
  Launch launch;
  launch.play.Boot();
  ASSERT_TRUE(launch.play.RunUntilLoaded());
  launch.play.game.Seconds(2.0);
  // The pending scene switch sits in this list. Running the callbacks must empty it, or the
  // nine-second timer would find the switch still waiting and load the scene a second time.
  ASSERT_FALSE(launch.Ads().OnLoadSceneOnAppOpenCloseOnStart.empty());
  launch.Ads().RunAppOpenCloseCallbacks();
  launch.play.Frames(1);
  EXPECT_EQ(launch.play.game.World().ActiveScene().Name(), "MainScene");
  EXPECT_TRUE(launch.Ads().OnLoadSceneOnAppOpenCloseOnStart.empty());
  // At least twelve seconds have passed after this, so the timer has had its turn.
  launch.play.game.Seconds(10.0);
  EXPECT_EQ(launch.Loads("MainScene"), 1u);
  EXPECT_EQ(ServicesGame::LinesWith("Next Scene Loaded...").size(), 1u);
}

// One row of remote values with the expected result. Only the banner keys vary: in each row with a
// configuration the interstitial value is "0" and the rewarded key is missing, which covers a
// changed and an untouched network alongside.
struct NetworkCase {
  const char* name;
  std::optional<std::string> banner;    // the remote "banner" value; nothing: key missing
  std::optional<std::string> adaptive;  // the remote "adaptiveBanner" value
  bool handle;
  Network expectedBanner;
  AdsManager::BannerType expectedType;
};

class SetAdNetworkValuesTest : public ::testing::TestWithParam<NetworkCase> {};

TEST_P(SetAdNetworkValuesTest, OnlyZeroAndOneChangeANetworkAndTheBannerIsStandardUnlessAdaptiveIsTrue) {
  const NetworkCase& c = GetParam();
  testing_support::TestWorld game;
  AdsManager& ads = ScriptedAds::Facade();
  std::map<std::string, std::string> values{{"interstitial", "0"}, {"replaceAppOpenAd", "true"}};
  if (c.banner) values["banner"] = *c.banner;
  if (c.adaptive) values["adaptiveBanner"] = *c.adaptive;
  const auto handle = c.handle ? std::make_shared<Values>(values) : nullptr;
  // The update pass has to come first. The start-up pass raises _isAllAdsProviderAdded and nothing
  // in the loop lowers it, so in the other order the update pass would find it already set.
  for (const bool startUp : {false, true}) {
    SCOPED_TRACE(startUp ? "loaded" : "updated");
    // The fields are put back before each pass, and the type and the replacement switch start from
    // values that have to move: the type starts as Adaptive, so a Banner result proves it was
    // written, and the switch starts as the opposite of what is expected.
    ads.bannerNetworkType = Network::Admob;
    ads.interstitialNetworkType = Network::Admob;
    ads.rewardedNetworkType = Network::Admob;
    ads.bannerType = AdsManager::BannerType::Adaptive;
    ads.canReplaceAppOpenAd = !c.handle;
    ads.SetAdNetworkValues(handle, startUp);
    EXPECT_EQ(ads.bannerNetworkType, c.expectedBanner);
    EXPECT_EQ(ads.bannerType, c.expectedType);
    EXPECT_EQ(ads.interstitialNetworkType, c.handle ? Network::None : Network::Admob);
    EXPECT_EQ(ads.rewardedNetworkType, Network::Admob) << "a missing key leaves its network alone";
    EXPECT_EQ(ads.canReplaceAppOpenAd, c.handle);
    EXPECT_EQ(ads._isAllAdsProviderAdded, startUp) << "only the loaded event starts the providers";
  }
}

// NoHandle carries the same strings as Zero but passes a null configuration, so the banner network
// stays Admob while the type still falls back to Banner. NotANumber shows that "yes" does not
// count as true, and Two that a number other than 0 or 1 leaves the network as it was.
INSTANTIATE_TEST_SUITE_P(
    Values, SetAdNetworkValuesTest,
    ::testing::Values(NetworkCase{"Zero", "0", "true", true, Network::None, AdsManager::BannerType::Adaptive},
                      NetworkCase{"One", "1", "false", true, Network::Admob, AdsManager::BannerType::Banner},
                      NetworkCase{"Two", "2", std::nullopt, true, Network::Admob, AdsManager::BannerType::Banner},
                      NetworkCase{"Missing", std::nullopt, "true", true, Network::Admob, AdsManager::BannerType::Adaptive},
                      NetworkCase{"NotANumber", "one", "yes", true, Network::Admob, AdsManager::BannerType::Banner},
                      NetworkCase{"NoHandle", "0", "true", false, Network::Admob, AdsManager::BannerType::Banner}),
    [](const auto& info) { return info.param.name; });

TEST(AdsManagerTest, ConsentIsAskedOnceAndItsAnswerStartsTheProvidersThreeSecondsApart) {
  Launch launch;
  launch.play.Boot();
  // Both providers have to be in place before the configuration is loaded and consent is answered,
  // since the answer starts the ones the facade then holds.
  ScriptedAds* first = ScriptedAds::Install();
  auto& second = launch.Ads().Object().AddComponent<ScriptedAds>();
  launch.Ads().AddProvider(second);
  ASSERT_TRUE(launch.play.RunUntilLoaded());
  launch.play.Frames(1);
  ASSERT_NE(launch.Dialog(), nullptr);
  EXPECT_TRUE(first->calls.empty()) << "no ads before consent";

  // The age slider at 0 leaves the button dead; the dialog outlives the splash switch.
  EXPECT_TRUE(testing_support::PressButton(launch.play.game, "ContinueButton"));
  EXPECT_EQ(launch.play.game.Settings().GetInt(AdsManager::kConsentKey), 0);
  ASSERT_TRUE(launch.play.RunUntilScene("MainScene"));
  ASSERT_NE(launch.Dialog(), nullptr);
  // The label is fetched while the dialog is known to be there. After the answer the dialog may be
  // either gone or just inactive, and the check further down accepts both.
  engine::Ref<engine::TextLabel> age(launch.play.game.World().FindObject("AgeCounter")->GetComponent<engine::TextLabel>());
  ASSERT_TRUE(testing_support::AnswerConsent(launch.play.game, 7));
  EXPECT_EQ(age->text, "7 Year(s) old");
  launch.play.Frames(1);
  EXPECT_EQ(launch.play.game.Settings().GetInt(AdsManager::kConsentKey), 1);
  EXPECT_EQ(launch.Ads().GetUserCurrentAge(), 7);
  EXPECT_FALSE(launch.Dialog() && launch.Dialog()->ActiveInHierarchy());
  // The first provider starts with the answer and the second three seconds later: 2.9 s is still
  // too early, and 0.2 s more makes 3.1 s, just past the gap.
  EXPECT_EQ(first->calls, std::vector<std::string>{"Initialize"});
  EXPECT_TRUE(second.calls.empty());
  launch.play.RealSeconds(2.9);
  EXPECT_TRUE(second.calls.empty());
  launch.play.RealSeconds(0.2);
  EXPECT_EQ(second.calls, std::vector<std::string>{"Initialize"});

  // The next launch starts them without asking.
  launch.Relaunch();
  launch.play.Boot();
  // The relaunch has a facade of its own, so it needs its own provider, installed before the
  // configuration arrives. With consent stored, that event alone starts it.
  ScriptedAds* again = ScriptedAds::Install();
  ASSERT_TRUE(launch.play.RunUntilLoaded());
  launch.play.Frames(1);
  EXPECT_EQ(launch.Dialog(), nullptr);
  EXPECT_EQ(again->calls, std::vector<std::string>{"Initialize"});
}

TEST(AdsManagerTest, ConsentWithoutAStoreAccountStoresNothingAndARefusalIsIgnored) {
  testing_support::ExpectErrorLines({"No Account Selected!"});
  testing_support::TestWorld game;
  AdsManager& ads = ScriptedAds::Facade();
  ads.makeProvider = nullptr;
  // A refusal returns without raising the started flag, so a later acceptance can still start the
  // providers.
  ads.OnConsentUser(false, 30);
  EXPECT_FALSE(ads._isAllAdsProviderAdded);
  ads.accountName = AdsManager::Account::None;
  // Without an account the acceptance is dropped before anything is stored. The missing key
  // matters: a stored consent would keep the next launch from asking.
  ads.OnConsentUser(true, 30);
  EXPECT_EQ(ServicesGame::LinesWith(LogLevel::Error, "No Account Selected!").size(), 1u);
  EXPECT_FALSE(game.Settings().HasKey(AdsManager::kConsentKey));
  EXPECT_FALSE(ads._isAllAdsProviderAdded);

  // A build without a provider maker starts nothing and says so once.
  ads.accountName = AdsManager::Account::GooglePlay;
  ads.OnConsentUser(true, 30);
  // A second start after the one caused by consent. The flag is already up although the provider
  // list is empty, and the message must not appear twice.
  ads.InitializeAds();
  EXPECT_TRUE(ads._isAllAdsProviderAdded);
  EXPECT_TRUE(ads._adsProviders.empty());
  EXPECT_EQ(ServicesGame::LinesWith("AdsManager: no ad provider is set up").size(), 1u);
}

// A retried configuration fires the loaded event again; it must not stack dialogs, re-arm
// the app-open state mid-ad, nor let a later app-open close reload the way in.
TEST(AdsManagerTest, AnOfflineFirstLaunchThroughRetriesShowsOneDialogAndNeverReloadsTheSalonsWayIn) {
  Launch launch;
  // Set before Boot so that the very first fetch already finds no network.
  launch.play.game.World().Platform().SetReachability(engine::NetworkReachability::NotReachable);
  launch.play.Boot();
  ASSERT_TRUE(launch.play.RunUntilLoaded());
  ASSERT_TRUE(launch.play.RunUntilScene("MainScene"));
  // Set by hand to stand for an ad in progress. The loaded event comes twice more below, and
  // neither time may it turn this back to true.
  launch.Ads().isReadyToShowAppOpen = false;  // an app-open ad is on screen
  launch.play.RealSeconds(61.0);
  ASSERT_TRUE(launch.play.RunUntilLoaded(2));
  // The connection returns only after the second loaded event, so the third is the one that must
  // carry a configuration handle.
  launch.play.game.World().Platform().SetReachability(engine::NetworkReachability::ViaLocalArea);
  launch.play.RealSeconds(61.0);
  ASSERT_TRUE(launch.play.RunUntilLoaded(3));
  ASSERT_TRUE(launch.play.loaded[2].handle);
  EXPECT_EQ(launch.Dialogs(), 1u);
  EXPECT_FALSE(launch.Ads().isReadyToShowAppOpen);

  // The replacement interstitial closes in the salon.
  launch.Ads().canReplaceAppOpenAd = true;
  // With the replacement switch on, this is the path that could run the scene switch again. The
  // load count has to stay at 1 a second later.
  launch.Ads().HideLoadingForInterstitial("Static Interstitial Shown");
  launch.play.RealSeconds(1.0);
  EXPECT_EQ(launch.Loads("MainScene"), 1u);
  EXPECT_EQ(ServicesGame::LinesWith("Next Scene Loaded...").size(), 1u);
}

TEST(AdsManagerTest, RequestsGoToTheFirstProviderThatHasAnAdAndARaisingOneIsPassedOver) {
  testing_support::ExpectErrorLines({
      "CheckInterstitialIsAvailable failed on AdsManager (ScriptedAds): CheckInterstitialIsAvailable is not supported here",
      "No Account Selected!",
  });
  testing_support::TestWorld game;
  AdsManager& ads = ScriptedAds::Facade();
  // The providers are added in the order raising, empty, working, so a request reaches the last
  // one only after the other two have been passed over.
  auto& raising = ads.Object().AddComponent<ScriptedAds>();
  raising.raising = "CheckInterstitialIsAvailable";
  raising.rewardedReady = false;
  ads.AddProvider(raising);
  auto& empty = ads.Object().AddComponent<ScriptedAds>();
  empty.interstitialReady = false;
  empty.rewardedReady = false;
  ads.AddProvider(empty);
  auto& working = ads.Object().AddComponent<ScriptedAds>();
  ads.AddProvider(working);

  std::vector<std::string> outcomes;
  auto note = [&](const std::string& outcome) { outcomes.push_back(outcome); };
  EXPECT_TRUE(ads.CheckInterstitialIsAvailable());
  ads.ShowInterstitial(note);
  ads.ShowRewardAd(note);
  EXPECT_EQ(working.shown, (std::vector<std::string>{"interstitial", "rewarded"}));
  EXPECT_TRUE(empty.shown.empty());
  EXPECT_EQ(outcomes, (std::vector<std::string>{"completed", "completed"}));
  // Two lines, because the raising provider is asked twice: once by the direct check and once more
  // by ShowInterstitial, which looks for an available ad itself.
  EXPECT_EQ(ServicesGame::LinesWith(LogLevel::Error, "CheckInterstitialIsAvailable failed on").size(), 2u);

  // Every provider hears banner calls, the raising one included.
  ads.HideBanner();
  for (const ScriptedAds* provider : {&raising, &empty, &working}) EXPECT_EQ(Count(provider->calls, "HideBanner"), 1u);
  // The argument names the provider to leave out, not the one to use: the empty one gets no load
  // call and the working one gets it. CheckBannerIsAvailable below follows the same rule, so
  // leaving out the only provider with a banner gives false.
  ads.LoadBannerAd(&empty);
  EXPECT_EQ(Count(empty.calls, "LoadBannerAD"), 0u);
  EXPECT_EQ(Count(working.calls, "LoadBannerAD"), 1u);
  EXPECT_EQ(ServicesGame::LinesWith("discarding the banner for  : ").size(), 1u);
  working.bannerReady = true;
  EXPECT_FALSE(ads.CheckBannerIsAvailable(&working));
  EXPECT_TRUE(ads.CheckBannerIsAvailable(&empty));

  // Without a store account nothing is routed; the interstitial checks stay silent.
  ads.accountName = AdsManager::Account::None;
  // Clears the earlier error lines so that the count below covers only the calls made without an
  // account.
  engine::DebugLog::Clear();
  const size_t calls = working.calls.size();
  EXPECT_FALSE(ads.CheckInterstitialIsAvailable());
  EXPECT_FALSE(ads.CheckStaticInterstitialIsAvailable());
  EXPECT_TRUE(ServicesGame::LinesWith(LogLevel::Error, "No Account Selected!").empty());
  ads.ShowInterstitial(note);
  ads.ShowRewardAd(note);
  ads.ShowBanner();
  EXPECT_FALSE(ads.CheckRewardIsAvailable());
  // One line each from ShowInterstitial, ShowRewardAd, ShowBanner and CheckRewardIsAvailable makes
  // four; the two interstitial checks add none.
  EXPECT_EQ(ServicesGame::LinesWith(LogLevel::Error, "No Account Selected!").size(), 4u);
  EXPECT_EQ(working.calls.size(), calls);
  EXPECT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(ads.panelParent->FindChild("NoRewardAdPanel(Clone)"), nullptr);
}

TEST(AdsManagerTest, TheAppOpenReplacementIsForLaterLaunchesAndItsLoadingPanelAlwaysGoes) {
  testing_support::TestWorld game;
  AdsManager& ads = ScriptedAds::Facade();
  ScriptedAds* provider = ScriptedAds::Install();
  ads.canReplaceAppOpenAd = true;
  // The switch is already on here, so the only thing that changes the answer between the two
  // checks is the stored launch count.
  EXPECT_FALSE(ads.IsAppOpenAdReplacedWithStaticInterstitial()) << "never on the first launch";
  game.Settings().SetInt(AdsManager::kFirstOpenKey, 2);
  EXPECT_TRUE(ads.IsAppOpenAdReplacedWithStaticInterstitial());

  engine::Ref<AdsManager> facade(ads);
  auto hide = [facade](const std::string& outcome) { facade->HideLoadingForInterstitial(outcome); };
  engine::SceneObject& panel = *ads._loadingPanelForAppOpenReplacement;
  struct Case {
    const char* name;
    ScriptedAds::Ending ending;
    bool switchOffMidAd;
  };
  for (const Case& c : {Case{"failed open", ScriptedAds::Ending::Fail, false},
                        Case{"switch off mid-ad", ScriptedAds::Ending::Complete, true}}) {
    SCOPED_TRACE(c.name);
    ads.canReplaceAppOpenAd = true;
    ads.isReadyToShowAppOpen = false;
    provider->ending = c.ending;
    // Holding the ending keeps the ad open until EndHeld, which gives the second case a moment to
    // turn the switch off while the ad is up.
    provider->holdEndings = true;
    ads.ShowStaticInterstitialForAppOpen(hide);
    EXPECT_TRUE(panel.ActiveSelf());
    if (c.switchOffMidAd) ads.canReplaceAppOpenAd = false;
    provider->EndHeld();
    game.Frames(1);
    // The panel is not hidden in the same frame as the ending. It is still up one frame later and
    // gone within a further 0.55 s, whether the ad failed to open or the switch changed meanwhile.
    EXPECT_TRUE(panel.ActiveSelf());
    game.Seconds(0.55);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_TRUE(ads.isReadyToShowAppOpen);
  }
  EXPECT_EQ(Count(provider->calls, "ShowStaticInterstitialAd"), 2u);
}

TEST(AdsManagerTest, TheOfflinePanelComesASecondAfterTheCheckAndGoesWithTheFirstConnectedFrame) {
  testing_support::TestWorld game;
  AdsManager& ads = ScriptedAds::Facade();
  // Has to come before the dereference below, because the panel pointer is filled in by this call.
  ads.LoadScene();  // the splash switch makes the panel
  engine::SceneObject& panel = *ads._internetConnectivityPanel;
  engine::Device& device = game.World().Platform();
  device.SetReachability(engine::NetworkReachability::NotReachable);

  ads.CheckInternetConnectionStatus();  // the switch is off
  // 1.1 s is longer than the one-second delay, so a panel still hidden here means the switch
  // stopped it and not that it was merely too early.
  game.Seconds(1.1);
  EXPECT_FALSE(panel.ActiveSelf());

  ads.internetConnectivityState = true;
  ads.CheckInternetConnectionStatus();
  // The two waits bracket the delay: hidden at 0.9 s, shown at 1.1 s.
  game.Seconds(0.9);
  EXPECT_FALSE(panel.ActiveSelf());
  game.Seconds(0.2);
  EXPECT_TRUE(panel.ActiveSelf());
  game.Seconds(5.0);
  EXPECT_TRUE(panel.ActiveSelf()) << "it stays while offline";
  device.SetReachability(engine::NetworkReachability::ViaCarrierData);
  game.Frames(1);
  EXPECT_FALSE(panel.ActiveSelf());

  device.SetReachability(engine::NetworkReachability::NotReachable);
  ads.CheckInternetConnectionStatus();
  game.Seconds(1.1);
  ASSERT_TRUE(panel.ActiveSelf());
  // The device is still offline here, so it is the switch alone that takes the panel down within
  // one frame.
  ads.internetConnectivityState = false;
  game.Frames(1);
  EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace

namespace {

TEST(AdsManagerTest, TheTitleSettingsAndTheConsentDialogOpenTheirPages) {
  testing_support::MainSceneGame play;
  play.game.Settings().SetInt("HomeButtonState", 1);
  play.Boot();
  AdsManager& ads = *AdsManager::Instance;
  // The links are set on the live facade before any button is pressed, so the test does not depend
  // on the values the scene was built with.
  ads.privacyPolicyLink = "https://catsalon.example/ads-privacy";
  ads.termOfUseLink = "https://catsalon.example/terms";
  ASSERT_TRUE(play.game.Runner().RunUntil([&] { return play.game.World().FindObject("SettingsButton"); }, 10.0));
  ASSERT_TRUE(play.Press("SettingsButton"));
  play.game.Seconds(0.5);
  ASSERT_TRUE(play.Press("UpdateButton"));
  ASSERT_TRUE(play.Press("AdPrivacyButton"));

  // The dialog, as the facade would show it.
  engine::World& world = play.game.World();
  world.Templates().Instantiate(ads.consentDialogue, &ads.panelParent->transform);
  ASSERT_TRUE(play.Press("PrivacyPolicyButton"));
  ASSERT_TRUE(play.Press("TermsOfUseButton"));
  // Links are listed in the order the buttons were pressed. The ad privacy link appears twice
  // because the settings button and the dialog's privacy button both open privacyPolicyLink.
  EXPECT_EQ(world.Platform().OpenedLinks(),
            (std::vector<std::string>{"https://store.example/details?id=" + world.Platform().ApplicationId(),
                                      "https://catsalon.example/ads-privacy", "https://catsalon.example/ads-privacy",
                                      "https://catsalon.example/terms"}));
}

}  // namespace
