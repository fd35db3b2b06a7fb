/*
 * Follows rewarded ads from the press to the coins in the save. Each test boots the game, installs
 * a scripted ad provider with a chosen ending, presses a button and lets game time run. The saved
 * balance, the labels and the coin burst change at different moments, so the waits between the
 * checks are part of what is tested. The tests cover the growing free-coins payouts, the choice of
 * reward by a button's tag, the doubled finish reward and the burst's return to its starting
 * state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>

#include "engine/debug_log.h"
#include "game/core/GameController.h"
#include "game/core/ItemLockStatus_personal.h"
#include "game/core/RewardPanelController.h"
#include "game/core/UIManager.h"
#include "game/core/coinReward.h"
#include "game/scenes/SceneKit.h"
#include "kits/haptics/haptics.h"
#include "tests/game/core/shop_rig.h"
#include "tests/support/scripted_ads.h"

namespace {

using shop_rig::BootToTitle;
using shop_rig::MainSceneGame;
using shop_rig::Plays;
using shop_rig::Shown;
using testing_support::ScriptedAds;

// The saved balance, which can be ahead of the labels while the coins are still flying.
int Coins(MainSceneGame& play) { return play.StoredInt("coins"); }

// The free-coins panel opened from the title.
void OpenFreeCoins(MainSceneGame& play) {
  play.game.Seconds(0.5);  // lets the previous panel sound end, so this one is heard
  ASSERT_TRUE(play.Press("FreeCoinsButton"));
}

// Gives the position of the button in the row when exactly one can be pressed, and -1 when none
// can.
int InteractableWatchAd() {
  const auto& buttons = UIManager::instance->WatchAd;
  int found = -1;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->Interactable()) found = found < 0 ? static_cast<int>(i) : -2;
  return found;
}

TEST(CoinsRewardsTest, FreeCoinsGrowByTwoHundredEachTimeAndStartAgainWithTheScene) {
  MainSceneGame play;
  BootToTitle(play);
  auto ads = ScriptedAds::Install();
  UIManager& ui = *UIManager::instance;
  haptics::PulseLog::Clear();
  OpenFreeCoins(play);
  EXPECT_TRUE(Shown(ui.FreeRewardPanel));
  EXPECT_FALSE(Shown(ui.TouchInput));
  EXPECT_FALSE(Shown(ui.PlayButton));
  EXPECT_TRUE(play.HasEvent("Reward_Panel_Open"));
  EXPECT_EQ(Plays(play, "PanelOpen"), 1u);
  EXPECT_EQ(haptics::PulseLog::Count(), 1u);

  ASSERT_TRUE(play.Press("WatchAd0"));
  EXPECT_EQ(ads->shown, std::vector<std::string>{"rewarded"});
  // The payout is saved soon after the ad, but the labels change only when the burst has landed.
  // At 0.15 s the balance is 200 and the label still says 0; at 2.45 s the label has caught up.
  play.game.Seconds(0.15);
  EXPECT_EQ(Coins(play), 200);
  EXPECT_FALSE(Shown(ui.FreeRewardPanel));
  EXPECT_TRUE(Shown(ui.PlayButton));
  EXPECT_TRUE(Shown(ui.TouchInput));
  EXPECT_EQ(ui.TitleCoins->text, "0");  // the labels wait for the coins to land
  play.game.Seconds(2.3);
  for (const auto* label : {&ui.TitleCoins, &ui.TitleCoins2, &ui.TitleCoins3}) EXPECT_EQ((*label)->text, "200");
  EXPECT_EQ(Plays(play, "MultiplierSound"), 1u);

  // Only the next button of the row can be pressed, and each pays 200 more than the last.
  struct Watch {
    int next;
    int total;
  };
  // The first ad paid 200, so these pay 400, 600 and 800: 200 + 400 = 600, then 1200, then 2000.
  // The turn goes from button 1 to 2, back to 0 and on to 1.
  const Watch watches[] = {{2, 600}, {0, 1200}, {1, 2000}};
  // Button 0 was used above, so the turn is at 1.
  int pressed = 1;
  for (const Watch& watch : watches) {
    SCOPED_TRACE(pressed);
    ASSERT_EQ(InteractableWatchAd(), pressed);
    OpenFreeCoins(play);
    // Press succeeds even on a button that cannot be used, so this line alone proves nothing. The
    // balance and the count of ads after the loop show that the press had no effect.
    ASSERT_TRUE(play.Press("WatchAd" + std::to_string(watch.next)));  // not its turn: nothing
    ASSERT_TRUE(play.Press("WatchAd" + std::to_string(pressed)));
    play.game.Seconds(2.5);
    EXPECT_EQ(Coins(play), watch.total);
    EXPECT_EQ(ui.ActiveAdButton, watch.next);
    pressed = watch.next;
  }
  // One ad from the first press and three from the loop; the three presses out of turn added none.
  EXPECT_EQ(ads->shown.size(), 4u);

  // A new visit to the main scene starts the payouts at 200 again.
  play.game.Settings().SetInt("HomeButtonState", 1);
  play.game.World().Scenes().Load("MainScene");
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return Shown(UIManager::instance->PlayButton); }, 10.0));
  OpenFreeCoins(play);
  ASSERT_TRUE(play.Press("WatchAd0"));
  play.game.Seconds(0.2);
  // The saved 2000 is kept and only the size of the payout starts over: 2000 + 200. Had the growth
  // gone on, this ad would have paid 1000.
  EXPECT_EQ(Coins(play), 2200);
}

TEST(CoinsRewardsTest, TheFreeCoinsPanelClosesBackToTheTitle) {
  MainSceneGame play;
  BootToTitle(play);
  UIManager& ui = *UIManager::instance;
  OpenFreeCoins(play);
  play.game.Seconds(0.5);
  ASSERT_TRUE(play.Press("FreeRewardClose"));
  EXPECT_FALSE(Shown(ui.FreeRewardPanel));
  // The child's own switch stays on although its closed parent hides it, so the content is there
  // when the panel opens again.
  EXPECT_TRUE(ui.FreeRewardPanel->Child(0)->ActiveSelf());
  EXPECT_TRUE(Shown(ui.TouchInput));
  EXPECT_TRUE(Shown(ui.PlayButton));
  EXPECT_EQ(Plays(play, "PanelClose"), 1u);
  EXPECT_EQ(Coins(play), 0);
}

TEST(CoinsRewardsTest, AnAdThatIsNotWatchedToTheEndPaysNothing) {
  struct Unfinished {
    const char* name;
    ScriptedAds::Ending ending;
    // When false, no ad can be shown, so the ending set beside it is never reached.
    bool ready;
  };
  for (const Unfinished& ad : {Unfinished{"skipped", ScriptedAds::Ending::Skip, true},
                               Unfinished{"failed", ScriptedAds::Ending::Fail, true},
                               Unfinished{"not ready", ScriptedAds::Ending::Complete, false}}) {
    SCOPED_TRACE(ad.name);
    MainSceneGame play;
    BootToTitle(play);
    auto ads = ScriptedAds::Install();
    ads->ending = ad.ending;
    ads->rewardedReady = ad.ready;
    OpenFreeCoins(play);
    ASSERT_TRUE(play.Press("WatchAd0"));
    // Longer than the 2.5 s in which a watched ad has paid and landed elsewhere in these tests, so
    // a late payout would be caught.
    play.game.Seconds(3.0);
    EXPECT_EQ(Coins(play), 0);
    // The turn does not move either: button 0 can still be pressed for another try.
    EXPECT_EQ(UIManager::instance->ActiveAdButton, 0);
    EXPECT_TRUE(UIManager::instance->WatchAd[0]->Interactable());
    // The request is recorded even when no ad was ready to be shown.
    EXPECT_EQ(AdsManager::Instance->Requests().back().kind, "rewarded");
  }
}

// A provider that reports one completed ad twice.
class EchoingAds : public ScriptedAds {
 public:
  bool ShowRewardedAd(Outcome onComplete, Outcome, Outcome) override {
    // Both reports arrive before this call returns, so the second one comes while the caller is
    // still inside its own request.
    onComplete("completed");
    onComplete("completed");
    return true;
  }
};

TEST(CoinsRewardsTest, OneWatchedAdPaysOnceEvenWhenItsEndIsReportedTwice) {
  MainSceneGame play;
  BootToTitle(play);
  ScriptedAds::Install<EchoingAds>();
  OpenFreeCoins(play);
  ASSERT_TRUE(play.Press("WatchAd0"));
  play.game.Seconds(3.0);
  EXPECT_EQ(Coins(play), 200);
  // The turn moved by one step only. A second payout would have raised the balance above 200 and
  // moved the turn on again.
  EXPECT_EQ(UIManager::instance->ActiveAdButton, 1);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Warning, "reported its completion again"));
}

TEST(CoinsRewardsTest, CoinsStopAtTheLargestBalanceRatherThanWrapping) {
  MainSceneGame play;
  // Only 50 coins fit below INT_MAX, so the payout of 200 would go 150 past it, and signed
  // overflow is undefined in C++.
  BootToTitle(play, INT_MAX - 50);
  ScriptedAds::Install();
  OpenFreeCoins(play);
  ASSERT_TRUE(play.Press("WatchAd0"));
  play.game.Seconds(0.2);
  EXPECT_EQ(Coins(play), INT_MAX);
}

// A reward button of the given tag, wired to the reward panel as the scene wires its own.
engine::SceneObject& RewardButton(MainSceneGame& play, const std::string& tag) {
  engine::SceneObject& canvas = *play.game.World().FindObject("MainCanvas");
  engine::SceneObject& panel = *UIManager::instance->FreeRewardPanel;
  engine::Button& button = scenekit::Button(canvas, "TaggedReward", "AD", scenekit::Box::At({0, 0}, {300, 200}),
                                            nullptr, "");
  button.Object().SetTag(tag);
  // The button hands itself over as the argument, and this listener must come before the next one:
  // the panel reads the tag from the button it was last told about.
  button.onClick.AddPersistentListener(&panel, "OnButtonPressed", engine::Ref<engine::SceneObject>(&button.Object()));
  button.onClick.AddPersistentListener(&panel, "OnRewardButtonPressed");
  return button.Object();
}

// One tag and its reward. The prepare step may be empty and runs before the tap; expect runs
// straight after it and does its own waiting, as some rewards come at once and others later.
struct Route {
  const char* tag;
  bool showsAd;
  std::function<void(MainSceneGame&, engine::SceneObject& button)> prepare;
  std::function<void(MainSceneGame&, engine::SceneObject& button)> expect;
};

class RewardRoutingTest : public ::testing::TestWithParam<Route> {};

TEST_P(RewardRoutingTest, TheButtonsTagChoosesTheReward) {
  const Route& route = GetParam();
  MainSceneGame play;
  BootToTitle(play);
  ScriptedAds::Install();
  engine::SceneObject& button = RewardButton(play, route.tag);
  if (route.prepare) route.prepare(play, button);
  // Counted after prepare and just before the tap, so requests made earlier do not matter. A tag
  // that shows an ad must add exactly one.
  const size_t requests = AdsManager::Instance->Requests().size();
  ASSERT_TRUE(shop_rig::Tap(play, button));
  // The press sound is the same for every tag here, including the one that earns nothing.
  EXPECT_EQ(Plays(play, "itemlocked"), 1u);
  EXPECT_EQ(AdsManager::Instance->Requests().size(), requests + (route.showsAd ? 1u : 0u));
  route.expect(play, button);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, RewardRoutingTest,
    ::testing::Values(
        Route{"FreeCoins", true, {}, [](MainSceneGame& play, engine::SceneObject&) {
                play.game.Seconds(0.2);
                EXPECT_EQ(Coins(play), 200);
              }},
        // The rewarded multiplier doubles the reward on the panel and pays it at once.
        Route{"Claim", true, {}, [](MainSceneGame& play, engine::SceneObject&) {
                EXPECT_EQ(UIManager::instance->ActivityCoinsEarned, 200);
                EXPECT_EQ(UIManager::instance->ActivityCoins->text, "200");
                // Read with no wait after the tap, unlike the free coins, which are given 0.2 s.
                EXPECT_EQ(Coins(play), 200);
                EXPECT_FALSE(UIManager::instance->ClaimButton->Interactable());
              }},
        Route{"ItemClaim", true,
              [](MainSceneGame& play, engine::SceneObject&) {
                // The crown starts switched off and is made the only bonus item, so finding it
                // shown later can only come from the claim. The panel is opened by hand because no
                // level has been played.
                engine::SceneObject& crown = play.game.World().CreateObject("BonusCrown");
                crown.SetActive(false);
                UIManager::instance->BonusItems = {&crown};
                UIManager::instance->BonusPanel->SetActive(true);
              },
              [](MainSceneGame& play, engine::SceneObject&) {
                EXPECT_FALSE(Shown(UIManager::instance->BonusPanel));
                EXPECT_TRUE(Shown(UIManager::instance->BonusItems[0]));
                // The level goes on to its finish.
                EXPECT_TRUE(play.game.Runner().RunUntil([] { return Shown(UIManager::instance->finishPanel); }, 10.0));
              }},
        Route{"Temporary", true,
              [](MainSceneGame&, engine::SceneObject& button) { button.AddComponent<ItemLockStatus_personal>(); },
              [](MainSceneGame&, engine::SceneObject& button) {
                EXPECT_TRUE(button.GetComponent<ItemLockStatus_personal>()->isItemUnlocked);
                EXPECT_FALSE(button.ActiveSelf());
              }},
        Route{"Nail", true, {}, [](MainSceneGame& play, engine::SceneObject& button) {
                // The button is still there right after the ad and goes within the next quarter of
                // a second.
                EXPECT_TRUE(button.ActiveSelf());
                play.game.Seconds(0.25);
                EXPECT_FALSE(button.ActiveSelf());
              }},
        Route{"Dirt", true, {}, [](MainSceneGame& play, engine::SceneObject& button) {
                // The ad is shown, but 3 s later no coins have come and the button is still there.
                play.game.Seconds(3.0);
                EXPECT_EQ(Coins(play), 0);
                EXPECT_TRUE(button.ActiveSelf());
              }},
        Route{"Untagged", false, {}, [](MainSceneGame& play, engine::SceneObject&) {
                play.game.Seconds(1.0);
                EXPECT_EQ(Coins(play), 0);
                EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Warning, "earns nothing"));
              }}),
    [](const auto& info) { return std::string(info.param.tag); });

TEST(CoinsRewardsTest, ARewardButtonPressedWithoutTellingThePanelShowsNoAd) {
  MainSceneGame play;
  BootToTitle(play);
  ScriptedAds::Install();
  const size_t requests = AdsManager::Instance->Requests().size();
  UIManager::instance->FreeRewardPanel->Send("OnRewardADButtonPressed");
  EXPECT_EQ(AdsManager::Instance->Requests().size(), requests);
}

struct Double {
  const char* name;
  ScriptedAds::Ending ending;
  bool doubled;
};

class DoubleRewardTest : public ::testing::TestWithParam<Double> {};

TEST_P(DoubleRewardTest, TheFinishRewardIsDoubledOnlyByAWatchedAd) {
  const Double& c = GetParam();
  MainSceneGame play;
  play.Boot();
  auto ads = ScriptedAds::Install();
  ads->ending = c.ending;
  const int reward = shop_rig::FinishLevel(play);
  ASSERT_GT(reward, 0);
  ASSERT_TRUE(play.Press("Claim2XButton"));
  EXPECT_EQ(ads->shown.back(), "rewarded");
  UIManager& ui = *UIManager::instance;
  // This reference turns false when the scene that owns the manager is destroyed, which is how the
  // reload is noticed. The plain reference ui must not be used after that.
  const engine::Ref<UIManager> finishing = UIManager::instance;
  if (c.doubled) {
    EXPECT_EQ(Coins(play), 0);  // paid when the coins have landed
    EXPECT_TRUE(Shown(coinReward::Instance->pileOfCoins));
    EXPECT_FALSE(ui.ClaimButton->Interactable());
    play.game.Seconds(2.4);
    EXPECT_EQ(Coins(play), 2 * reward);
    // The figure on the panel stays at the single reward; only the payout is doubled.
    EXPECT_EQ(ui.ActivityCoinsEarned, reward);
    ASSERT_TRUE(play.game.Runner().RunUntil([&] { return !finishing; }, 2.0));  // the scene reloaded
    // Checked again after the reload, so that a second payout on the way out would show.
    EXPECT_EQ(Coins(play), 2 * reward);
  } else {
    // The doubled payout is in by 2.4 s, so a wrong one would have arrived by now. The plain claim
    // must still work afterwards and pay the reward once.
    play.game.Seconds(2.5);
    EXPECT_EQ(Coins(play), 0);
    EXPECT_TRUE(ui.ClaimButton->Interactable());
    ASSERT_TRUE(play.Press("ClaimButton"));
    play.game.Seconds(2.5);
    EXPECT_EQ(Coins(play), reward);
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, DoubleRewardTest,
                         ::testing::Values(Double{"completed", ScriptedAds::Ending::Complete, true},
                                           Double{"skipped", ScriptedAds::Ending::Skip, false},
                                           Double{"failed", ScriptedAds::Ending::Fail, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoinsRewardsTest, AClaimedRewardIsNotDoubledAfterwards) {
  MainSceneGame play;
  play.Boot();
  auto ads = ScriptedAds::Install();
  const int reward = shop_rig::FinishLevel(play);
  ASSERT_GT(reward, 0);
  ASSERT_TRUE(play.Press("ClaimButton"));
  ASSERT_TRUE(play.Press("Claim2XButton"));
  // Calls the ad's completion directly, as if its report came in after the claim. Neither this nor
  // the press above may add to the claimed reward.
  UIManager::instance->Multiplier("completed");
  EXPECT_EQ(std::count(ads->shown.begin(), ads->shown.end(), "rewarded"), 0);
  play.game.Seconds(2.5);
  EXPECT_EQ(Coins(play), reward);
}

TEST(CoinsRewardsTest, TheCoinBurstLandsOnTheCounterAndIsReadyForTheNextOne) {
  MainSceneGame play;
  BootToTitle(play);
  ScriptedAds::Install();
  coinReward& burst = *coinReward::Instance;
  const auto& coins = burst.pileOfCoins->Children();
  // The icon is found by its place as the first child of the counter's parent; the name check
  // below catches a change in that layout.
  const engine::SceneObject& icon = *burst.counter->Object().Parent()->Child(0);
  EXPECT_EQ(icon.Name(), "TitleCoinIcon");
  ASSERT_FALSE(coins.empty());
  auto anchored = [](const std::unique_ptr<engine::SceneObject>& coin) {
    return coin->GetComponent<engine::RectBox>()->AnchoredPosition();
  };
  // The second round starts from what the first one left behind, so a burst that was not put back
  // would fail here. Each round presses its own button because the turn moves on after an ad.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    OpenFreeCoins(play);
    ASSERT_TRUE(play.Press("WatchAd" + std::to_string(round)));
    play.game.Seconds(0.15);
    EXPECT_TRUE(Shown(burst.pileOfCoins));
    // The counter's icon pulses as the first coins land, and settles back.
    play.game.Seconds(1.2);
    EXPECT_GT(icon.transform.LocalScale().x, 1.01f);
    // Times from the press: the icon is large at 1.35 s, at rest with the coins on the counter at
    // 2.85 s, and the pile is hidden at 3.15 s. By 5.65 s the coins are back at their starts.
    play.game.Seconds(1.5);
    EXPECT_NEAR(icon.transform.LocalScale().x, 1.0f, 1e-4f);
    for (const auto& coin : coins) {
      EXPECT_NEAR(anchored(coin).x, 450.0f, 0.5f);
      EXPECT_NEAR(anchored(coin).y, 1730.0f, 0.5f);
    }
    play.game.Seconds(0.3);
    EXPECT_FALSE(Shown(burst.pileOfCoins));
    play.game.Seconds(2.5);
    for (size_t i = 0; i < coins.size(); ++i) {
      // initialPos is matched to the pile's children by index, so both must keep the same order.
      // The coins wait at their starting places with a scale of 0, ready to grow again.
      EXPECT_NEAR(glm::length(anchored(coins[i]) - burst.initialPos[i]), 0.0f, 0.5f);
      EXPECT_NEAR(coins[i]->transform.LocalScale().x, 0.0f, 1e-4f);
    }
  }
}

}  // namespace
