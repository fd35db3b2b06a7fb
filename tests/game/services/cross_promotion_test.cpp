/*
 * Checks how a JSON feed of promoted games turns into banners and interstitials, and how those
 * share the ad facade with a network. Most tests build the feed as text, put it in a fresh data
 * directory and let the manager read it, which drops refused bundle ids and leaves posters in a
 * cache folder per game. Requests then enter through the facade, try the house provider first and
 * move on to the scripted network when it declines or fails. The order of setup matters: the feed
 * must be on disk before the manager exists, and the house provider must be registered before the
 * network.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/png_file.h"
#include "engine/ui_text.h"
#include "game/services/StoreLink.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/CrossPromotionAdsProvider.h"
#include "game/services/ads/CrossPromotionData.h"
#include "game/services/ads/CrossPromotionManager.h"
#include "game/services/ads/CrossPromotionPosters.h"
#include "tests/support/expected_errors.h"
#include "tests/support/scripted_ads.h"
#include "tests/support/test_world.h"
#include "tests/support/ui_driver.h"

namespace {

using cross_promotion::Orientation;
using cross_promotion::PosterKind;
using testing_support::ScriptedAds;

// The id is pasted into the JSON without escaping, so it must not contain quotes or backslashes.
// With portrait false the portrait path becomes an empty string while the key stays, which is how
// a game without that picture is described; the landscape path is always filled.
std::string Game(const std::string& id, bool portrait = true) {
  return R"({"bundleID":")" + id + R"(","portraitImagePath":")" + (portrait ? "p.png" : "") +
         R"(","landscapeImagePath":"l.png"})";
}

// Each argument string is already a JSON object, such as one made by Game, and is inserted as it
// stands. Two empty lists still give a valid feed, which lets a test vary the refresh time alone.
std::string Feed(const std::vector<std::string>& interstitials, const std::vector<std::string>& banners,
                 int refresh = 10) {
  auto list = [](const std::vector<std::string>& games) {
    std::string joined;
    // The comma goes in only once something has been joined, so one game yields no separator and
    // an empty list yields an empty array body.
    for (const std::string& game : games) joined += (joined.empty() ? "" : ",") + game;
    return joined;
  };
  return R"({"interstitialGamesList":{"interstitialDataList":[)" + list(interstitials) +
         R"(]},"bannerGamesList":{"bannerRefreshTime":)" + std::to_string(refresh) + R"(,"bannerDataList":[)" +
         list(banners) + "]}}";
}

// The game's facade with the house ads ahead of a scripted network, on a data directory
// holding the feed.
struct HouseAds {
  // An empty feed string means that no file is written at all, which differs from a file with bad
  // content.
  explicit HouseAds(const std::string& feed) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // manager added below finds the whole text.
    if (!feed.empty()) std::ofstream(game.DataDirectory() / "cross-promotion.json") << feed;
    AdsManager& ads = ScriptedAds::Facade();
    manager = &ads.Object().AddComponent<CrossPromotionManager>();
    // Registered before the network is installed, because the facade's walk has to reach the house
    // ads first.
    ads.AddProvider(ads.Object().AddComponent<CrossPromotionAdsProvider>());
    network = ScriptedAds::Install();
  }
  AdsManager& Ads() { return *AdsManager::Instance; }
  std::filesystem::path Cache() const { return game.DataDirectory() / "CrossPromotionData"; }

  // Constructed before the constructor body runs, which already needs its data directory. The two
  // pointers below are borrowed and must not be used once their component is destroyed.
  testing_support::TestWorld game;
  CrossPromotionManager* manager = nullptr;
  ScriptedAds* network = nullptr;
};

TEST(CrossPromotionTest, OnlyPlainBundleIdsNameAFolderOfThePosterCache) {
  struct Case {
    const char* id;
    bool safe;
  };
  // Single dots, hyphens and underscores are accepted inside an id, but two dots in a row are
  // refused even in the middle of a name, as are separators, spaces, line breaks, non-ASCII bytes
  // and the empty id.
  const Case cases[] = {
      {"com.studio.puppy_spa", true}, {"Game-2.b", true},  {"x", true},          {"", false},
      {"../escape", false},           {"a/b", false},      {"..", false},        {"com..studio", false},
      {"/etc", false},                {"a\\b", false},     {"two words", false}, {"caf\xc3\xa9", false},
      {"a\nb", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeBundleId(c.id), c.safe) << c.id;

  // End to end: the unsafe games of a feed are left out with an error line each, and no
  // poster lands anywhere but in its own folder of the cache.
  testing_support::ExpectErrorLines({"CrossPromotion: skipping the game"});
  // Two refused ids sit in the interstitial list and one in the banner list, which makes the three
  // error lines expected below and leaves one game in each list.
  HouseAds house(Feed({Game("com.studio.puppy_spa"), Game("../../outside"), Game("a/b")},
                      {Game("com.studio.bunny-bath"), Game("..")}));
  EXPECT_EQ(testing_support::ErrorLinesWith("CrossPromotion: skipping the game"), 3u);
  ASSERT_EQ(house.manager->crossPromotionData.interstitialGamesList.interstitialDataList.size(), 1u);
  ASSERT_EQ(house.manager->crossPromotionData.bannerGamesList.bannerDataList.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(house.Cache() / "com.studio.puppy_spa" / "InterstitialPortrait.png"));
  EXPECT_TRUE(std::filesystem::exists(house.Cache() / "com.studio.bunny-bath" / "BannerPortrait.png"));
  // Walks the whole data directory and not just the cache, so a poster written to a wrong folder
  // inside it would raise the count above the two expected.
  std::vector<std::filesystem::path> written;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(house.game.DataDirectory()))
    if (entry.path().extension() == ".png") written.push_back(entry.path());
  EXPECT_EQ(written.size(), 2u);
  // Joined to the cache folder, "../../outside" climbs out of CrossPromotionData and then out of
  // the data directory, so this is where that game's folder would have appeared.
  EXPECT_FALSE(std::filesystem::exists(house.game.DataDirectory().parent_path() / "outside"));
}

TEST(CrossPromotionTest, ABrokenFeedPromotesNothingAndAShortRefreshTimeUsesTen) {
  testing_support::ExpectErrorLines({"CrossPromotion: the feed"});
  const std::string broken[] = {
      "not json at all",
      "[]",
      R"({"interstitialGamesList": 5})",
      R"({"interstitialGamesList": {"interstitialDataList": {"bundleID": "a"}}})",
      R"({"interstitialGamesList": {"interstitialDataList": [{"bundleID": 7}]}})",
      R"({"interstitialGamesList": {"interstitialDataList": ["com.a"]}})",
      R"({"bannerGamesList": {"bannerRefreshTime": "soon"}})",
  };
  for (const std::string& feed : broken) {
    SCOPED_TRACE(feed);
    // Error lines add up over the loop, so each feed is judged by the growth of the count: exactly
    // one more line than before it was read.
    const size_t before = testing_support::ErrorLinesWith("cannot be read");
    EXPECT_FALSE(ReadCrossPromotionFeed(feed, "feed.json"));
    EXPECT_EQ(testing_support::ErrorLinesWith("CrossPromotion: the feed feed.json cannot be read"), before + 1);
  }
  // The same malformed text now takes the full route through the file and the manager, which must
  // come up with nothing to offer in either format.
  HouseAds house(broken[0]);
  EXPECT_FALSE(house.manager->IsCrossPromotionInterstitialIsLoaded());
  EXPECT_FALSE(house.manager->IsCrossPromotionBannerIsLoaded());

  // Values below one are replaced by ten: 0 and -3 both give 10, while 1 is the smallest that is
  // kept.
  for (const auto& [refresh, used] : std::vector<std::pair<int, int>>{{0, 10}, {-3, 10}, {1, 1}, {25, 25}}) {
    const auto feed = ReadCrossPromotionFeed(Feed({}, {}, refresh), "feed.json");
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->bannerGamesList.bannerRefreshTime, used) << refresh;
  }
  // Missing keys are no error, unlike keys of the wrong type: an empty object reads as a feed with
  // default values and no games.
  const auto defaults = ReadCrossPromotionFeed("{}", "feed.json");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->bannerGamesList.bannerRefreshTime, 10);
  EXPECT_TRUE(defaults->interstitialGamesList.interstitialDataList.empty());
}

TEST(CrossPromotionTest, AheadOfANetworkTheHouseAdsServeTheirFormatsAndTheWalksGoOnForTheRest) {
  testing_support::ExpectErrorLines({"is not implemented"});
  HouseAds house(Feed({Game("com.studio.puppy_spa")}, {Game("com.studio.bunny_bath")}));
  AdsManager& ads = house.Ads();

  // A rewarded request passes the house ads by and the network serves it; asked
  // straight, the house ads say no with their line.
  int rewarded = 0;
  ads.ShowRewardAd([&](const std::string&) { ++rewarded; });
  EXPECT_EQ(rewarded, 1);
  auto* houseProvider = ads.Object().GetComponent<CrossPromotionAdsProvider>();
  // Besides returning false, the provider must not run the reward callback, so the counter stays
  // at the one reward the network gave.
  EXPECT_FALSE(houseProvider->ShowRewardedAd([&](const std::string&) { ++rewarded; }, {}, {}));
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Info, CrossPromotionAdsProvider::kRewardLine));
  EXPECT_EQ(rewarded, 1);
  // Static interstitials and rectangular banners are not the house ads' to give: the
  // facade writes the error and asks the network.
  ads.ShowStaticInterstitial();
  ads.ShowRectBanner();
  // The scripted network does not list the rectangular banner under shown, so that request is
  // looked up in its call log instead.
  EXPECT_EQ(house.network->shown, (std::vector<std::string>{"rewarded", "static interstitial"}));
  EXPECT_EQ(std::count(house.network->calls.begin(), house.network->calls.end(), "ShowRectBanner"), 1);
  EXPECT_GE(testing_support::ErrorLinesWith("CheckStaticInterstitialIsAvailable is not implemented"), 1u);
  EXPECT_EQ(testing_support::ErrorLinesWith("ShowRectBanner is not implemented"), 1u);

  // The interstitial is the house's: it covers the game with the banners hidden, offers
  // its close a second later, and hands back with the banners shown again.
  std::vector<std::string> outcomes;
  // A house banner has to be up first, or there would be nothing for the interstitial to hide and
  // later bring back.
  ads.ShowBanner();
  ASSERT_TRUE(house.manager->BannerShown());
  EXPECT_TRUE(ads.CheckInterstitialIsAvailable());
  // Only the call log is emptied, so that the hide and show counts below start at zero. The shown
  // list keeps its two earlier entries, which is why its size is still compared with two.
  house.network->calls.clear();
  ads.ShowInterstitial([&](const std::string& outcome) { outcomes.push_back(outcome); });
  EXPECT_TRUE(house.manager->InterstitialShown());
  EXPECT_FALSE(house.manager->IsCrossPromotionInterstitialIsLoaded()) << "a second request goes to the network";
  EXPECT_FALSE(house.manager->BannerShown());
  EXPECT_EQ(std::count(house.network->calls.begin(), house.network->calls.end(), "HideBanner"), 1);
  EXPECT_EQ(house.network->shown.size(), 2u) << "the network showed no interstitial";
  // Two frames are well short of the one-second delay, so the close button cannot be pressed yet;
  // the further second below makes it available.
  house.game.Frames(2);
  EXPECT_FALSE(testing_support::PressButton(house.game, CrossPromotionManager::kCloseButton));
  house.game.Seconds(1.0);
  EXPECT_TRUE(testing_support::PressButton(house.game, "PlayButton"));
  EXPECT_EQ(house.game.World().Platform().OpenedLinks().back(), StorePageLink("com.studio.puppy_spa"));
  EXPECT_TRUE(testing_support::PressButton(house.game, CrossPromotionManager::kCloseButton));
  house.game.Frames(1);
  // Comparing the whole list also catches an outcome reported twice, or one reported early by the
  // press on the play button.
  EXPECT_EQ(outcomes, std::vector<std::string>{CrossPromotionManager::kClosedOutcome});
  EXPECT_FALSE(house.manager->InterstitialShown());
  EXPECT_EQ(house.game.World().FindObject(CrossPromotionManager::kInterstitialScreen), nullptr);
  EXPECT_TRUE(house.manager->BannerShown());
  // Exactly one show request answers the single HideBanner counted above, so the network's banner
  // state is handed back in balance.
  EXPECT_EQ(std::count(house.network->calls.begin(), house.network->calls.end(), "ShowHideBanner"), 1);
}

TEST(CrossPromotionTest, WithoutAFeedOrAManagerTheNetworkServesEverything) {
  HouseAds house("");
  AdsManager& ads = house.Ads();
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Info, "CrossPromotion: no feed at "));
  // With no feed the house provider has nothing loaded, so the request falls through to the
  // network without any error being expected.
  ads.ShowInterstitial();
  EXPECT_EQ(house.network->shown, std::vector<std::string>{"interstitial"});
  EXPECT_FALSE(house.manager->InterstitialShown());

  testing_support::ExpectErrorLines({"ShowInterstitialAd failed on", "CheckInterstitialIsAvailable failed on"});
  // The provider stays registered while its manager goes away. Its calls then fail, the facade
  // logs the failures expected above, and the walk still has to reach the network.
  house.game.World().Destroy(*house.manager);
  house.game.Frames(1);
  ads.ShowInterstitial();
  // The first entry dates from the request made without a feed; the second shows that the network
  // also took over after the failure.
  EXPECT_EQ(house.network->shown, (std::vector<std::string>{"interstitial", "interstitial"}));
}

TEST(CrossPromotionTest, TheBannerMovesOnEveryRefreshTimeUntilHiddenAndOpensItsGamesPage) {
  // The refresh time is three seconds, and the game in the middle has no portrait picture, so the
  // rotation has to go from the first game straight to the third.
  HouseAds house(Feed({}, {Game("com.studio.bunny_bath"), Game("com.studio.no_picture", false), Game("com.studio.koi_pond")}, 3));
  CrossPromotionManager& manager = *house.manager;
  EXPECT_FALSE(manager.IsCrossPromotionInterstitialIsLoaded());
  ASSERT_TRUE(manager.IsCrossPromotionBannerIsLoaded());
  house.Ads().ShowBanner();
  house.game.Frames(1);
  EXPECT_EQ(manager.BannerGame(), "com.studio.bunny_bath");
  // This pointer is read again after the banner has moved on, so the banner has to change the text
  // of the same label and not build a new one.
  auto* name = house.game.World().FindObject("GameName")->GetComponent<engine::TextLabel>();
  EXPECT_EQ(name->text, "Bunny Bath");
  // Together with the frame above this stays just under three seconds; the extra 0.2 below crosses
  // the limit, giving about 3.1 in all.
  house.game.Seconds(2.9);
  EXPECT_EQ(manager.BannerGame(), "com.studio.bunny_bath");
  house.game.Seconds(0.2);
  EXPECT_EQ(manager.BannerGame(), "com.studio.koi_pond") << "a game without a portrait picture is passed over";
  EXPECT_EQ(name->text, "Koi Pond");
  EXPECT_TRUE(testing_support::PressButton(house.game, "PlayButton"));
  EXPECT_EQ(house.game.World().Platform().OpenedLinks().back(), StorePageLink("com.studio.koi_pond"));

  house.Ads().HideBanner();
  // Seven seconds would be enough for two moves, yet the game must stay the same, because the
  // rotation stands still while the banner is hidden.
  house.game.Seconds(7.0);
  EXPECT_FALSE(manager.BannerShown());
  EXPECT_EQ(manager.BannerGame(), "com.studio.koi_pond");
  house.Ads().ShowHideBanner();
  // One refresh time after the banner returns, the rotation wraps from the last game in the list
  // to the first.
  house.game.Seconds(3.1);
  EXPECT_EQ(manager.BannerGame(), "com.studio.bunny_bath");
}

TEST(CrossPromotionTest, PostersAreDrawnOnceAndReadFromTheCacheOnTheNextLaunch) {
  const auto first = cross_promotion::DrawPoster("com.studio.puppy_spa", PosterKind::Interstitial, Orientation::Portrait);
  const auto again = cross_promotion::DrawPoster("com.studio.puppy_spa", PosterKind::Interstitial, Orientation::Portrait);
  const auto other = cross_promotion::DrawPoster("com.studio.koi_pond", PosterKind::Interstitial, Orientation::Portrait);
  // This form of std::equal takes its length from the first range only, so the second must be at
  // least as long; all three posters are therefore asked for in the same kind and orientation.
  EXPECT_TRUE(std::equal(first->Data().begin(), first->Data().end(), again->Data().begin()));
  EXPECT_FALSE(std::equal(first->Data().begin(), first->Data().end(), other->Data().begin()));
  EXPECT_EQ(cross_promotion::PosterPath("/d", "com.a", PosterKind::Banner, Orientation::Landscape),
            "/d/CrossPromotionData/com.a/BannerLandscape.png");

  testing_support::TempDirectory data;
  const auto file = cross_promotion::PosterPath(data.Path(), "com.a", PosterKind::Interstitial, Orientation::Portrait);
  std::filesystem::create_directories(file.parent_path());
  // A cached poster of ours is used as it is; anything else is drawn again over it.
  auto mine = engine::Texture::Solid(540, 960, engine::Color::Red);
  ASSERT_TRUE(engine::WritePng(*mine, file));
  EXPECT_EQ(cross_promotion::CachedPoster(data.Path(), "com.a", PosterKind::Interstitial, Orientation::Portrait)->GetPixel(3, 3),
            mine->GetPixel(3, 3));
  ASSERT_TRUE(engine::WritePng(*engine::Texture::Solid(10, 10, engine::Color::Red), file));
  const auto redrawn = cross_promotion::CachedPoster(data.Path(), "com.a", PosterKind::Interstitial, Orientation::Portrait);
  EXPECT_EQ(redrawn->Width(), 540);
  // Reads the file back from disk, since the returned texture alone would not show that the cached
  // picture was overwritten too.
  EXPECT_EQ(engine::ReadPng(file)->Width(), 540);
  // The name comes from the part after the last dot, with separators turned into spaces and each
  // word capitalised. An id without a dot is used whole, and doubled or trailing separators leave
  // no extra spaces, so "koi--pond_" gives "Koi Pond".
  EXPECT_EQ(cross_promotion::PromotedGameName("com.studio.puppy_spa"), "Puppy Spa");
  EXPECT_EQ(cross_promotion::PromotedGameName("koi--pond_"), "Koi Pond");
}

}  // namespace
