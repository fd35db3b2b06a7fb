/*
 * Plays a level of one activity to its end and checks that its reward survives the game being
 * ended and is paid once. CompleteTheLevel runs to the frame where titleday moves on; the reward
 * tests then compare the settings in memory with a second store opened from the data directory,
 * and relaunch to see what the next start adds to coins. The last test boots with a titleday
 * outside its range and finishes a level from the repaired value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/debug_log.h"
#include "engine/settings_store.h"
#include "game/core/UIManager.h"
#include "tests/support/expected_errors.h"
#include "tests/support/main_scene_game.h"

namespace {

using testing_support::MainSceneGame;
using testing_support::TestActivity;

bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// Plays the level's one activity up to the frame its completion is stored.
void CompleteTheLevel(MainSceneGame& play, int daysAfter = 1) {
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return static_cast<bool>(TestActivity::instance); }, 5.0));
  ASSERT_TRUE(play.Press("TestDoneButton"));
  ASSERT_TRUE(play.game.Runner().RunUntil([&] { return play.StoredInt("titleday") == daysAfter; }, 12.0));
}

// What a game killed right now would leave: the file, not the memory.
std::unique_ptr<engine::SettingsStore> OnDisk(MainSceneGame& play) {
  return engine::SettingsStore::OnDisk(play.game.DataDirectory());
}

TEST(SavedProgressTest, AGameEndedAtTheFinishPanelPaysTheLevelsRewardOnceOnTheNextStart) {
  MainSceneGame play;
  // A balance other than zero shows that the owed coins are added to it: a draw of 150 would leave
  // 157, not 150.
  play.game.Settings().SetInt("coins", 7);
  play.Boot();
  CompleteTheLevel(play);
  auto saved = OnDisk(play);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->GetInt("titleday"), 1) << "the advance is on disk";
  EXPECT_EQ(saved->GetInt("OwedCoins"), 100) << "and the reward shown before the draw with it";

  ASSERT_TRUE(play.game.Runner().RunUntil([] { return Shown(UIManager::instance->finishPanel); }, 12.0));
  play.game.Seconds(2.5);
  const int drawn = UIManager::instance->ActivityCoinsEarned;
  // The store is opened afresh after the draw: OwedCoins, 100 when the level ended, must now hold
  // the drawn amount.
  EXPECT_EQ(OnDisk(play)->GetInt("OwedCoins"), drawn);

  play.Relaunch();
  EXPECT_EQ(play.StoredInt("coins"), 7 + drawn);
  EXPECT_FALSE(play.game.Settings().HasKey("OwedCoins"));
  EXPECT_EQ(OnDisk(play)->GetInt("coins"), 7 + drawn);
  play.Relaunch();
  EXPECT_EQ(play.StoredInt("coins"), 7 + drawn) << "paid once";
}

TEST(SavedProgressTest, AClaimedRewardIsNotPaidAgain) {
  for (const char* button : {"ClaimButton", "NothanksButton"}) {
    SCOPED_TRACE(button);
    MainSceneGame play;
    play.Boot();
    CompleteTheLevel(play);
    ASSERT_TRUE(play.game.Runner().RunUntil([] { return Shown(UIManager::instance->finishPanel); }, 12.0));
    play.game.Seconds(2.5);
    const int drawn = UIManager::instance->ActivityCoinsEarned;
    ASSERT_TRUE(play.Press(button));
    play.game.Seconds(3.0);
    EXPECT_EQ(play.StoredInt("coins"), drawn);
    // Either button has to take the debt off the disk as well as pay it, or the relaunch below
    // would pay it a second time.
    EXPECT_FALSE(OnDisk(play)->HasKey("OwedCoins"));
    play.Relaunch();
    EXPECT_EQ(play.StoredInt("coins"), drawn);
  }
}

TEST(SavedProgressTest, ACountOfDaysOutOfRangeIsRepairedWithAnErrorLine) {
  testing_support::ExpectErrorLines({"Stored count of days played"});
  struct Case {
    int stored;
    int repaired;
    const char* label;
  };
  // The upper limit leaves room to count on: 2147483647 is the largest 32-bit int, while
  // 1000000000 can still become 1000000001. The label shows the count plus one, so a repaired 0
  // reads as day 1.
  const Case cases[] = {{2147483647, 1000000000, "DAY  1000000001"}, {-48, 0, "DAY  1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::DebugLog::Clear();
    MainSceneGame play;
    play.game.Settings().SetInt("titleday", c.stored);
    play.Boot();
    EXPECT_EQ(play.StoredInt("titleday"), c.repaired);
    EXPECT_EQ(UIManager::instance->Days->text, c.label);
    EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "days played " + std::to_string(c.stored)));
    CompleteTheLevel(play, c.repaired + 1);
  }
}

}  // namespace
