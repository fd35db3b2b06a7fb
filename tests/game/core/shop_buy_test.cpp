/*
 * Plays through shop purchases in a booted main scene and reads each result back from the stored
 * settings, the overlays and the coin labels. Tests that boot to the title first set a coin
 * balance there, then press through the shop or call into it, and only then look at
 * ShopController. A purchase shows in three places that must agree: the "coins" setting, the
 * setting named by the lock's key, and the active state of the lock's overlay. Coins earned from
 * an ad follow another path, which is saved at once but leaves the labels behind.
 */
#include <gtest/gtest.h>

#include "engine/debug_log.h"
#include "engine/settings_store.h"
#include "game/core/RewardPanelController.h"
#include "game/core/ShopController.h"
#include "game/core/ShopVerify.h"
#include "game/core/UIManager.h"
#include "kits/tween/tween_player.h"
#include "tests/support/expected_errors.h"
#include "tests/game/core/shop_rig.h"
#include "tests/support/scripted_ads.h"
#include "tests/support/test_world.h"

namespace {

using shop_rig::BootToTitle;
using shop_rig::MainSceneGame;
using shop_rig::Plays;
using shop_rig::Shown;
using testing_support::ScriptedAds;

// Opens the shop from the title and turns to a tool's page, pausing between presses so
// each press is heard.
void OpenShopAt(MainSceneGame& play, const std::string& tab) {
  ASSERT_TRUE(play.Press("ShopButton"));
  play.game.Seconds(0.5);
  ASSERT_TRUE(play.Press(tab));
  play.game.Seconds(0.5);
}

// The key is the object's bare name followed by the printed form of each parent, nearest first,
// with nothing between them. Saved purchases are looked up by this text, so renaming or moving an
// overlay, its item or its page changes the key and an earlier purchase is no longer found.
TEST(ShopBuyTest, LockKeysAreTheOverlayNameAndThePrintedFormsAboveIt) {
  testing_support::TestWorld world;
  engine::SceneObject& page = world.World().CreateObject("PaintBrushPage");
  engine::SceneObject& item = page.CreateChild("PaintBrush2");
  engine::SceneObject& overlay = item.CreateChild("PaintBrushLock0");
  EXPECT_EQ(page.Describe(), "PaintBrushPage (SceneObject)");
  EXPECT_EQ(ShopVerify::LockKey(overlay), "PaintBrushLock0PaintBrush2 (SceneObject)PaintBrushPage (SceneObject)");
  EXPECT_EQ(ShopVerify::LockKey(item), "PaintBrush2PaintBrushPage (SceneObject)");
  EXPECT_EQ(ShopVerify::LockKey(page), "PaintBrushPage");

  // The keys players' purchases are saved under in the shop as it is built.
  MainSceneGame play;
  play.Boot();
  ShopController& shop = *ShopController::Instance;
  // The lock's index is not the item's number: lock 3 sits on HairBrush5 and lock 0 on Shower2.
  EXPECT_EQ(ShopVerify::LockKey(*shop.hairBrushLocked.at(3)),
            "HairBrushLock3HairBrush5 (SceneObject)HairBrushPage (SceneObject)");
  EXPECT_EQ(ShopVerify::LockKey(*shop.ShowerLocked.at(0)), "ShowerLock0Shower2 (SceneObject)ShowerPage (SceneObject)");
}

// One starting balance and whether it should buy the lock. The name becomes part of the generated
// test's name, so it may hold only letters, digits and underscores.
struct Purchase {
  const char* name;
  int coins;
  bool bought;
};

class ShopPurchaseTest : public ::testing::TestWithParam<Purchase> {};

TEST_P(ShopPurchaseTest, ALockIsBoughtForItsPriceOrThePopupSaysWhy) {
  const Purchase& c = GetParam();
  MainSceneGame play;
  BootToTitle(play, c.coins);
  OpenShopAt(play, "HairBrushTab");
  EXPECT_TRUE(play.HasEvent("Shop_Panel_Open"));
  ShopController& shop = *ShopController::Instance;
  engine::SceneObject& lock = *shop.hairBrushLocked.at(1);
  const std::string key = ShopVerify::LockKey(lock);
  ASSERT_TRUE(play.Press("HairBrushLock1"));
  // HairBrushLock1 costs 150, so 400 coins leave 250 and 150 leave 0, while a balance of 149 is
  // refused and stays at 149.
  const int left = c.bought ? c.coins - 150 : c.coins;
  EXPECT_EQ(play.StoredInt("coins"), left);
  EXPECT_EQ(play.StoredInt(key.c_str()), c.bought ? 1 : 0);
  EXPECT_EQ(lock.ActiveSelf(), !c.bought);
  // Unlike the ad reward, a press on a lock must leave both labels equal to the stored balance.
  EXPECT_EQ(shop.Coins->text, std::to_string(left));
  EXPECT_EQ(UIManager::instance->TitleCoins->text, std::to_string(left));
  EXPECT_EQ(Plays(play, "UnlockSound"), c.bought ? 1u : 0u);
  EXPECT_EQ(Plays(play, "InsufficientCash"), c.bought ? 0u : 1u);
  EXPECT_EQ(Shown(shop.NotEnoughCash), !c.bought);
  // A purchase must open its own lock alone, so the rest of the page is checked too.
  for (size_t i = 0; i < shop.hairBrushLocked.size(); ++i) {
    if (i != 1) {
      EXPECT_TRUE(shop.hairBrushLocked[i]->ActiveSelf()) << i;
    }
  }
}

// 150 and 149 stand on either side of the price, which pins the rule that a balance equal to the
// price is enough.
INSTANTIATE_TEST_SUITE_P(Balances, ShopPurchaseTest,
                         ::testing::Values(Purchase{"plenty", 400, true}, Purchase{"exactlyThePrice", 150, true},
                                           Purchase{"oneShort", 149, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShopBuyTest, TheNotEnoughCoinsPopupLeavesASecondAfterItIsPressed) {
  MainSceneGame play;
  BootToTitle(play, 20);
  OpenShopAt(play, "PaintBrushTab");
  ASSERT_TRUE(play.Press("PaintBrushLock0"));
  ShopController& shop = *ShopController::Instance;
  ASSERT_TRUE(Shown(shop.NotEnoughCash));
  ASSERT_TRUE(play.Press("NotEnoughCash"));
  // The two waits add up to 1.1 seconds, so the popup must still be there at 0.9 and be gone by
  // then.
  play.game.Seconds(0.9);
  EXPECT_TRUE(Shown(shop.NotEnoughCash));
  play.game.Seconds(0.2);
  EXPECT_FALSE(Shown(shop.NotEnoughCash));
  // The popup's tween has to be off once it has left, and the next refused purchase must still be
  // able to show the popup again.
  EXPECT_FALSE(shop.NotEnoughCash->GetComponent<tween::TweenPlayer>()->Enabled());
  // A second shortfall brings it back.
  ASSERT_TRUE(play.Press("PaintBrushLock1"));
  EXPECT_TRUE(Shown(shop.NotEnoughCash));
}

// One call to the shop: the method's name as it is sent, the price passed to it, and the name of
// the overlay it should open.
struct Price {
  const char* buy;
  int price;
  const char* opens;  // nullptr: refused
};

// The accepted prices start at 100 for lock 0 and rise by 50 a lock, so 200 opens lock 2 and 250
// opens lock 3. 120 falls between two steps, 50, 0 and -100 lie below the first, and 300 would be
// lock 4, which the scissors refuse.
TEST(ShopBuyTest, ThePriceChoosesTheLockAndPricesOffTheScaleAreRefused) {
  // The short soap bottle entry stands for two rows of the table, the prices 50 and 0.
  testing_support::ExpectErrorLines({
      "A paint brush lock priced 120 is not in the shop; nothing was bought",
      "A soap bottle lock priced",
      "A scissor lock priced 300 is not in the shop; nothing was bought",
      "A shower lock priced -100 is not in the shop; nothing was bought",
  });
  const Price prices[] = {
      {"PaintBrushBuy", 100, "PaintBrushLock0"}, {"HairBrushBuy", 250, "HairBrushLock3"},
      {"ShowerBuy", 200, "ShowerLock2"},         {"PaintBrushBuy", 120, nullptr},
      {"SoapBuy", 50, nullptr},                  {"ScissorBuy", 300, nullptr},
      {"ShowerBuy", -100, nullptr},              {"SoapBuy", 0, nullptr},
  };
  for (const Price& p : prices) {
    SCOPED_TRACE(std::string(p.buy) + " " + std::to_string(p.price));
    MainSceneGame play;
    BootToTitle(play, 1000);
    ShopController& shop = *ShopController::Instance;
    // The log outlives the game of one row, so it is emptied here to make the later check speak
    // for this price alone.
    engine::DebugLog::Clear();
    // The call goes to the shop by method name, which lets the test pass prices that no lock
    // carries.
    shop.Object().Send(p.buy, p.price);
    EXPECT_EQ(play.StoredInt("coins"), p.opens ? 1000 - p.price : 1000);
    EXPECT_EQ(engine::DebugLog::Contains(engine::LogLevel::Error, "nothing was bought"), p.opens == nullptr);
    // All five tools are searched, so a price that opened a lock of the wrong tool would be caught
    // as well.
    for (const auto* locks : {&shop.paintBrushLocked, &shop.hairBrushLocked, &shop.soapBottleLocked,
                              &shop.ScissorLocked, &shop.ShowerLocked})
      for (const auto& lock : *locks) {
        // The null test comes first because a refused row has no name to compare with.
        const bool opened = p.opens && lock->Name() == p.opens;
        EXPECT_EQ(lock->ActiveSelf(), !opened) << lock->Name();
        EXPECT_EQ(play.StoredInt(ShopVerify::LockKey(*lock).c_str()), opened ? 1 : 0) << lock->Name();
      }
  }
}

TEST(ShopBuyTest, ABoughtLockStaysHiddenAfterTheGameRestarts) {
  MainSceneGame play;
  BootToTitle(play, 300);
  OpenShopAt(play, "SoapBottleTab");
  ASSERT_TRUE(play.Press("SoapBottleLock0"));
  // The first soap bottle lock costs 100, which leaves 200 of the 300 coins.
  ASSERT_EQ(play.StoredInt("coins"), 200);

  shop_rig::RelaunchToTitle(play);
  OpenShopAt(play, "SoapBottleTab");
  // The relaunch builds the scene anew, so the shop is fetched again. RelaunchToTitle sets no
  // coins, so the 200 read below can only come from what was saved.
  ShopController& shop = *ShopController::Instance;
  EXPECT_FALSE(shop.soapBottleLocked[0]->ActiveSelf());
  for (size_t i = 1; i < shop.soapBottleLocked.size(); ++i) EXPECT_TRUE(shop.soapBottleLocked[i]->ActiveSelf()) << i;
  EXPECT_EQ(shop.Coins->text, "200");
  // The item under the bought lock can be chosen now.
  ASSERT_TRUE(play.Press("SoapBottle2"));
  EXPECT_EQ(play.StoredInt("CurrentSoap"), 2);
}

TEST(ShopBuyTest, TheAdRewardAddsFiftyCoinsAtOnceWithoutRefreshingTheLabels) {
  MainSceneGame play;
  BootToTitle(play, 30);
  // The scripted ads must be in place before the button is pressed, since they decide how the ad
  // ends.
  auto ads = ScriptedAds::Install();
  ASSERT_TRUE(play.Press("ShopButton"));
  play.game.Seconds(0.5);
  ShopController& shop = *ShopController::Instance;
  ASSERT_TRUE(play.Press("WatchAdButton"));
  EXPECT_EQ(ads->shown, std::vector<std::string>{"rewarded"});
  EXPECT_EQ(play.StoredInt("coins"), 80);
  // The reward is stored as 80 while both labels go on showing the balance from before the ad.
  EXPECT_EQ(shop.Coins->text, "30");
  EXPECT_EQ(UIManager::instance->TitleCoins->text, "30");
  EXPECT_FALSE(shop.WatchAdButton->Interactable());
  EXPECT_EQ(Plays(play, "MultiplierSound"), 1u);
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);

  // Saved as soon as it was earned, not at the end of the frame.
  shop.ShowRewardVideo();
  // A second store opened on the same directory reads the file rather than the running game's
  // memory. No frame has run since the reward, so 80 + 50 = 130 must already be on disk.
  engine::SettingsStore onDisk(play.game.DataDirectory());
  EXPECT_EQ(onDisk.GetInt("coins"), 130);

  // With a reward panel open, the reward closes it.
  engine::SceneObject& panel = *UIManager::instance->FreeRewardPanel;
  panel.SetActive(true);
  // Activating the panel has to make it the current instance, otherwise the closing checked below
  // would prove nothing.
  ASSERT_EQ(RewardPanelController::Instance.Get(), panel.GetComponent<RewardPanelController>());
  shop.ShowRewardVideo();
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_EQ(play.StoredInt("coins"), 180);

  // The labels catch up when the shop is next opened.
  ASSERT_TRUE(play.Press("ShopCloseButton"));
  ASSERT_TRUE(play.Press("ShopButton"));
  EXPECT_EQ(shop.Coins->text, "180");
}

// Both ways of not finishing an ad must leave the balance at 30 and the button usable for another
// try, whereas a paid ad disables it. The one second wait gives a late payment time to show.
TEST(ShopBuyTest, AnUnwatchedShopAdPaysNothing) {
  for (auto ending : {ScriptedAds::Ending::Skip, ScriptedAds::Ending::Fail}) {
    MainSceneGame play;
    BootToTitle(play, 30);
    ScriptedAds::Install()->ending = ending;
    ASSERT_TRUE(play.Press("ShopButton"));
    ASSERT_TRUE(play.Press("WatchAdButton"));
    play.game.Seconds(1.0);
    EXPECT_EQ(play.StoredInt("coins"), 30);
    EXPECT_TRUE(ShopController::Instance->WatchAdButton->Interactable());
  }
}

}  // namespace
