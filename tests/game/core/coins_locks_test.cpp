/*
 * Buys items through both kinds of lock and checks what the player sees and what is saved. The
 * coin tests boot to the title with a set balance, build a lock on the main canvas, let a frame
 * run and press it, then compare the saved coins, labels, sounds and panel. A bought coin lock is
 * saved under its object's name and survives a restart. An ad lock writes no key when opened, so
 * it is shut again once the scene has been reloaded.
 */
#include <gtest/gtest.h>

#include "engine/debug_log.h"
#include "game/core/ItemLockStatus_personal.h"
#include "game/core/UIManager.h"
#include "game/core/itemLockStatusCoins.h"
#include "game/scenes/SceneKit.h"
#include "kits/tween/tween_player.h"
#include "tests/game/core/shop_rig.h"
#include "tests/support/scripted_ads.h"

namespace {

using scenekit::Box;
using shop_rig::BootToTitle;
using shop_rig::MainSceneGame;
using shop_rig::Plays;
using shop_rig::Shown;

engine::SceneObject& Canvas(MainSceneGame& play) { return *play.game.World().FindObject("MainCanvas"); }

// An item sold for 100 coins, with its lock's button and the not-enough-coins panel, as
// the dress-up and decor scenes lay them out.
itemLockStatusCoins& CoinLock(MainSceneGame& play, const std::string& name) {
  engine::SceneObject& canvas = Canvas(play);
  engine::SceneObject& popup = scenekit::Panel(canvas, name + "NotEnough", Box::At({0, 300}, {600, 200}),
                                               engine::Color::White, false);
  auto& popupTween = popup.AddComponent<tween::TweenPlayer>();
  popupTween.to = engine::Vec4(1.0f);
  popupTween.duration = 0.3f;
  engine::Button& button = scenekit::Button(canvas, name, "100", Box::At({0, -300}, {300, 200}), nullptr, "");
  // The lock sits on the button's own object, because the click below sends "BuyWithCoins" to that
  // object. That object's name is also the key the purchase is saved under, so two locks of one
  // name would share a purchase.
  auto& lock = button.Object().AddComponent<itemLockStatusCoins>();
  lock.notEnoughCoinsPanel = &popupTween;
  button.onClick.AddPersistentListener(&button.Object(), "BuyWithCoins");
  return lock;
}

// One balance and its outcome: left is the saved balance after the press, and name becomes the end
// of the test's name.
struct CoinBuy {
  const char* name;
  int coins;
  bool bought;
  int left;
};

class CoinLockTest : public ::testing::TestWithParam<CoinBuy> {};

TEST_P(CoinLockTest, ALockOpensForAHundredCoinsOrShowsThePanel) {
  const CoinBuy& c = GetParam();
  MainSceneGame play;
  BootToTitle(play, c.coins);
  itemLockStatusCoins& lock = CoinLock(play, "CrownLock");
  play.game.Frames(1);
  ASSERT_TRUE(play.Press("CrownLock"));
  UIManager& ui = *UIManager::instance;
  EXPECT_EQ(play.StoredInt("coins"), c.left);
  EXPECT_EQ(play.StoredInt("CrownLock"), c.bought ? 1 : 0);
  EXPECT_EQ(lock.Object().ActiveSelf(), !c.bought);
  EXPECT_EQ(Shown(&lock.notEnoughCoinsPanel->Object()), !c.bought);
  EXPECT_EQ(Plays(play, "ItemUnlock"), c.bought ? 1u : 0u);
  EXPECT_EQ(Plays(play, "itemlocked"), c.bought ? 0u : 1u);
  // A damaged negative balance is shown as the 0 it counts as.
  const std::string shown = std::to_string(c.bought ? c.left : std::max(0, c.coins));
  for (const auto* label : {&ui.FinishCoins, &ui.TitleCoins, &ui.TitleCoins2, &ui.TitleCoins3})
    EXPECT_EQ((*label)->text, shown);
  if (!c.bought) {
    // 0.1 s falls inside the 0.3 s the panel's tween was given, so it must still be running here.
    play.game.Seconds(0.1);
    EXPECT_TRUE(lock.notEnoughCoinsPanel->IsPlaying());
  }
}

// The price is 100: 250 leaves 150 and 100 leaves 0, while 99 is refused and stays 99. The
// negative balance is refused too and stays saved as -500, though the labels show 0.
INSTANTIATE_TEST_SUITE_P(Balances, CoinLockTest,
                         ::testing::Values(CoinBuy{"plenty", 250, true, 150}, CoinBuy{"exactlyThePrice", 100, true, 0},
                                           CoinBuy{"oneShort", 99, false, 99},
                                           CoinBuy{"damagedNegativeBalance", -500, false, -500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoinLocksTest, ABoughtLockStaysOpenAfterTheGameRestarts) {
  MainSceneGame play;
  BootToTitle(play, 300);
  CoinLock(play, "CrownLock");
  play.game.Frames(1);
  ASSERT_TRUE(play.Press("CrownLock"));
  shop_rig::RelaunchToTitle(play);
  itemLockStatusCoins& bought = CoinLock(play, "CrownLock");
  // A second lock under another name shows that the purchase opens only its own item. One purchase
  // of 100 from 300 leaves the 200 checked below.
  itemLockStatusCoins& other = CoinLock(play, "HatLock");
  play.game.Frames(1);
  EXPECT_FALSE(bought.Object().ActiveSelf());
  EXPECT_TRUE(other.Object().ActiveSelf());
  EXPECT_EQ(play.StoredInt("coins"), 200);
}

TEST(CoinLocksTest, AnAdLockStaysOpenOnlyUntilTheSceneIsLoadedAgain) {
  MainSceneGame play;
  BootToTitle(play);
  testing_support::ScriptedAds::Install();
  auto adLock = [&] {
    engine::SceneObject& panel = *UIManager::instance->FreeRewardPanel;
    engine::Button& button = scenekit::Button(Canvas(play), "GlassesLock", "AD", Box::At({0, -300}, {300, 200}),
                                              nullptr, "");
    button.Object().SetTag("Temporary");
    button.Object().AddComponent<ItemLockStatus_personal>();
    // The listeners' order matters: the first tells the panel which button was pressed, and the
    // second asks for that button's reward.
    button.onClick.AddPersistentListener(&panel, "OnButtonPressed", engine::Ref<engine::SceneObject>(&button.Object()));
    button.onClick.AddPersistentListener(&panel, "OnRewardButtonPressed");
    return engine::Ref<engine::SceneObject>(&button.Object());
  };
  engine::Ref<engine::SceneObject> lock = adLock();
  play.game.Frames(1);
  EXPECT_EQ(lock->GetComponent<ItemLockStatus_personal>()->_itemButton.Get(),
            lock->GetComponent<engine::Button>());
  ASSERT_TRUE(play.Press("GlassesLock"));
  EXPECT_FALSE(lock->ActiveSelf());
  EXPECT_EQ(play.StoredInt("MainSceneGlassesLock"), 0);  // nothing is remembered

  play.game.Settings().SetInt("HomeButtonState", 1);
  play.game.World().Scenes().Load("MainScene");
  play.game.Frames(2);
  lock = adLock();
  play.game.Frames(1);
  EXPECT_TRUE(lock->ActiveSelf());

  // The key under the scene's name opens it when it is switched on.
  play.game.Settings().SetInt("MainSceneGlassesLock", 1);
  // Switching the object off and on makes the lock read its key again. It then switches itself off
  // at once, which is why it is inactive right after SetActive(true).
  lock->SetActive(false);
  lock->SetActive(true);
  EXPECT_FALSE(lock->ActiveSelf());
  EXPECT_TRUE(lock->GetComponent<ItemLockStatus_personal>()->isItemUnlocked);
}

}  // namespace
