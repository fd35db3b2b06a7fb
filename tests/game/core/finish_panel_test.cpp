/*
 * Runs the main scene to the finish panel and checks what the panel shows: the reward, the unlock
 * track, the item the track leads to, and the cat. Most tests build a MainSceneGame, go through
 * ReachFinish, let a fixed stretch of game time pass and then read the UIManager singleton.
 * Settings that a test depends on are stored before the boot inside ReachFinish. The times matter,
 * because the reward draw and the track fill are still running when the panel first opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/ui_image.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"
#include "game/scenes/art/PanelLook.h"
#include "tests/support/scripted_ads.h"
#include "tests/support/ui_driver.h"
#include "tests/support/main_scene_game.h"

namespace {

using testing_support::MainSceneGame;
using testing_support::TestActivity;

// An empty reference counts as not shown, so the negative checks below also pass for an object
// that does not exist.
bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// Plays the level's one activity and waits for the finish panel to open.
void ReachFinish(MainSceneGame& play) {
  // The ASSERT macros return from the function they stand in, which is why this helper returns
  // void. Booting comes first because the singletons read here belong to the running scene.
  play.Boot();
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return static_cast<bool>(TestActivity::instance); }, 5.0));
  ASSERT_TRUE(play.Press("TestDoneButton"));
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return Shown(UIManager::instance->finishPanel); }, 12.0));
}

float TrackFill() { return UIManager::instance->fillbar->GetComponent<engine::Image>()->FillAmount(); }

TEST(FinishPanelTest, TheRewardShownIsTheRewardDrawn) {
  // Records whether some seed drew 150. Without it the loop could pass on the smaller reward
  // alone.
  bool drew150 = false;
  for (uint64_t seed : {3u, 4u, 5u, 6u, 7u, 8u}) {
    MainSceneGame play({{"TestActivity"}}, 30, seed);
    ReachFinish(play);
    UIManager& ui = *UIManager::instance;
    EXPECT_EQ(ui.ActivityCoins->text, std::to_string(ui.ActivityCoinsEarned)) << "before the draw, seed " << seed;
    play.game.Seconds(2.1);
    EXPECT_EQ(ui.ActivityCoins->text, std::to_string(ui.ActivityCoinsEarned)) << "seed " << seed;
    drew150 = drew150 || ui.ActivityCoinsEarned == 150;
  }
  EXPECT_TRUE(drew150) << "no seed drew the larger reward, so the label was never put to the test";
}

struct TrackCase {
  const char* name;
  int levelsPerDay;  // the level just played is the first, so "Level" is then 0 or 1
  // unlockday is an index into ITEMS, so the fourth item is 3. titleday is stored under both
  // "titleday" and "Day".
  int unlockday, titleday;
  bool trackShown;
  const char* text;
  float fill;
  bool unlocks;
};

TEST(FinishPanelTest, TheUnlockTrackFillsToTheLevelsShareAndAFullTrackUnlocksTheItem) {
  // Rows two and three differ only in unlockday, yet expect 1/2 and 1/3, so the share depends on
  // the item being worked towards. In the fifth row index 5 lies past the five items, 0 to 4, and
  // the track is hidden. The sixth row hides it through the day alone, with an item still at index
  // 0.
  const TrackCase cases[] = {
      {"first item, day done", 1, 0, 0, true, "100 % ", 1.0f, true},
      {"second item, half the days", 2, 1, 0, true, "50 % ", 0.5f, false},
      {"fourth item, a third", 2, 3, 0, true, "33 % ", 1.0f / 3.0f, false},
      {"fourth item, day done", 1, 3, 2, true, "100 % ", 1.0f, true},
      {"the last item is past", 1, 5, 3, false, "0 % ", 0.0f, false},
      {"sixth day on", 1, 0, 5, false, "0 % ", 0.0f, false},
  };
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(c.name);
    MainSceneGame play(MainSceneGame::LevelPlan(static_cast<size_t>(c.levelsPerDay), {"TestActivity"}));
    play.game.Settings().SetInt("UnlockDay", c.unlockday);
    play.game.Settings().SetInt("titleday", c.titleday);
    play.game.Settings().SetInt("Day", c.titleday);
    ReachFinish(play);
    UIManager& ui = *UIManager::instance;
    // Long enough for the fill to finish; at 0.9 seconds it is still moving, as a later test
    // checks.
    play.game.Seconds(2.5);
    EXPECT_EQ(Shown(ui.UnlockItemParent), c.trackShown);
    // The comparison is exact, trailing space included. A third reads "33 % " in the label, while
    // the fill keeps the fraction.
    EXPECT_EQ(ui.PercentageText->text, c.text);
    EXPECT_NEAR(TrackFill(), c.fill, 1e-4f);
    EXPECT_EQ(Shown(ui.UnlockPanel), c.unlocks);
    // Unlocking moves the stored index on by one, for example from 3 to 4; a track that is not
    // full leaves it alone.
    EXPECT_EQ(play.StoredInt("UnlockDay"), c.unlockday + (c.unlocks ? 1 : 0));
    if (c.unlocks) {
      // Indexes with the case's own value, since the stored one has already moved to the next
      // item. The surrounding condition also keeps index 5 from being read.
      EXPECT_EQ(ui.UnlockPanelItem->sprite, ui.ITEMS[static_cast<size_t>(c.unlockday)]);
      EXPECT_EQ(ui.itemName->text, ui.ITEMS[static_cast<size_t>(c.unlockday)]->Name());
    }
  }
}

// Gives the child's image only when the child exists, is active, carries an IconLook with the
// wanted picture and has a sprite. Whichever of these fails, the result is null, so one check at
// the caller covers them all.
const engine::Image* DrawnPicture(const engine::SceneObject* holder, const char* child, const char* picture) {
  const engine::SceneObject* part = holder ? holder->FindChild(child) : nullptr;
  const auto* look = part ? part->GetComponent<IconLook>() : nullptr;
  const auto* image = part ? part->GetComponent<engine::Image>() : nullptr;
  if (!part || !part->ActiveInHierarchy() || !look || look->picture != picture || !image || !image->sprite) return nullptr;
  return image;
}

// The reward is the coin with its amount, and doubling it is a video button that gives
// under the finger; both are pictures on cards, and the button still reaches its handler.
TEST(FinishPanelTest, TheRewardAndItsDoubleAreDrawnAsTheGamesCardsAndButtons) {
  MainSceneGame play({{"TestActivity"}});
  ReachFinish(play);
  // Installed before the button is pressed, so the video request can be read back from its shown
  // list.
  auto ads = testing_support::ScriptedAds::Install();
  play.game.Seconds(2.1);
  UIManager& ui = *UIManager::instance;
  // The label's parent is the card, and the coin is looked up there as a sibling of the label.
  const engine::SceneObject* reward = ui.ActivityCoins->Object().Parent();
  EXPECT_TRUE(DrawnPicture(reward, "ActivityCoinIcon", "icons/coin")) << "no coin beside the reward";
  EXPECT_TRUE(reward->GetComponent<engine::Image>()->sprite) << "the reward is not on a card";
  EXPECT_EQ(ui.ActivityCoins->text, std::to_string(ui.ActivityCoinsEarned));

  engine::SceneObject& twice = *play.game.World().FindObject("Claim2XButton");
  EXPECT_TRUE(DrawnPicture(&twice, "Icon", "icons/video")) << "no video on the double button";
  ASSERT_TRUE(twice.FindChild("Text"));
  EXPECT_EQ(twice.FindChild("Text")->GetComponent<engine::TextLabel>()->text, "x2");
  EXPECT_TRUE(twice.GetComponent<engine::Image>()->sprite) << "the double button is a flat box";

  // Measured once, before the press changes the button's scale, so press and release land on the
  // same point.
  const engine::Vec2 centre = *testing_support::ScreenCentre(twice);
  play.game.Press(centre);
  play.game.Frames(1);
  EXPECT_LT(twice.transform.LocalScale().x, 1.0f) << "the button does not give under the finger";
  play.game.Release(centre);
  // Gives the button time to spring back to full scale, and lets the handler ask for its video.
  play.game.Seconds(0.3);
  EXPECT_FLOAT_EQ(twice.transform.LocalScale().x, 1.0f);
  // Must stop the test when nothing was shown, because back() on an empty vector is undefined.
  ASSERT_FALSE(ads->shown.empty());
  EXPECT_EQ(ads->shown.back(), "rewarded");
}

// The darkest colour the game draws is its ink; a body left without its colour comes out
// black, which a player reads as a hole rather than as the tool.
TEST(FinishPanelTest, EveryUnlockItemIsDrawnInColourNotBlack) {
  MainSceneGame play({{"TestActivity"}});
  play.Boot();
  const auto& items = UIManager::instance->ITEMS;
  ASSERT_EQ(items.size(), 5u);
  for (const auto& item : items) {
    SCOPED_TRACE(item->Name());
    int opaque = 0, black = 0;
    for (int y = 0; y < item->Height(); ++y)
      for (int x = 0; x < item->Width(); ++x) {
        const engine::Rgba8 pixel = item->Row(y)[x];
        // Partly transparent pixels are left out of both counts.
        if (pixel.a < 255) continue;
        ++opaque;
        // A pixel is black when its brightest channel is under 40: (39, 10, 0) counts, (40, 0, 0)
        // does not.
        if (std::max({pixel.r, pixel.g, pixel.b}) < 40) ++black;
      }
    // A picture without opaque pixels would pass the black check trivially. At 100 by 100 it needs
    // at least 1001 of them.
    EXPECT_GT(opaque, item->Width() * item->Height() / 10) << "the picture is nearly empty";
    EXPECT_EQ(black, 0);
  }
}

// Halfway along, the track is a rounded meter and the item it leads to waits at its end,
// the same picture as the one it will bring, only faint.
TEST(FinishPanelTest, TheTrackIsAMeterEndingInAFaintPictureOfTheItemToCome) {
  // One of two levels played with item 1 pending gives the half-full track, as in the table above.
  MainSceneGame play(MainSceneGame::LevelPlan(2, {"TestActivity"}));
  play.game.Settings().SetInt("UnlockDay", 1);
  ReachFinish(play);
  play.game.Seconds(2.5);
  UIManager& ui = *UIManager::instance;
  EXPECT_NEAR(TrackFill(), 0.5f, 1e-4f);
  EXPECT_TRUE(ui.fillbar->GetComponent<engine::Image>()->sprite) << "the fill is a flat box";
  ASSERT_TRUE(ui.ItemFill->Object().ActiveInHierarchy());
  const auto& waiting = ui.ItemFill->sprite;
  const auto& item = ui.ITEMS[1];
  ASSERT_TRUE(waiting);
  // Both sizes have to match before the loop, which reads the two pictures at the same x and y.
  ASSERT_EQ(waiting->Width(), item->Width());
  ASSERT_EQ(waiting->Height(), item->Height());
  int solid = 0, faint = 0;
  for (int y = 0; y < item->Height(); ++y)
    for (int x = 0; x < item->Width(); ++x) {
      const engine::Rgba8 a = waiting->Row(y)[x], b = item->Row(y)[x];
      if (b.a < 255) continue;
      ++solid;
      // Faint means an alpha from 41 to 159 with the colour channels unchanged; a tinted or
      // darkened copy fails.
      if (a.a > 40 && a.a < 160 && a.r == b.r && a.g == b.g && a.b == b.b) ++faint;
    }
  // Keeps the comparison below from passing as 0 equal to 0.
  EXPECT_GT(solid, 0);
  EXPECT_EQ(faint, solid) << "the item to come is not the item's own picture, faint";
}

TEST(FinishPanelTest, TheTrackFillsOverTimeRatherThanAtOnce) {
  MainSceneGame play({{"TestActivity"}});
  ReachFinish(play);
  // This track ends at 1.0, so a value strictly between 0 and 1 shows it is still filling. The
  // unlock panel has to wait until it is full.
  play.game.Seconds(0.9);
  const float partway = TrackFill();
  EXPECT_GT(partway, 0.0f);
  EXPECT_LT(partway, 1.0f);
  EXPECT_FALSE(Shown(UIManager::instance->UnlockPanel));
}

TEST(FinishPanelTest, TheCatBlinksASecondAfterTheFinishPanelOpens) {
  MainSceneGame play({{"TestActivity"}});
  ReachFinish(play);
  engine::Animator& cat = *GameController::instance->MAINANIM;
  // The two waits bracket the one-second mark: no blink at 0.9 seconds, a blink at 1.1.
  play.game.Seconds(0.9);
  EXPECT_FALSE(cat.IsInState("EyeBlink")) << cat.CurrentStateName();
  play.game.Seconds(0.2);
  EXPECT_TRUE(cat.IsInState("EyeBlink")) << cat.CurrentStateName();
}

}  // namespace
