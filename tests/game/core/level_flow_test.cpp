#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "tests/support/main_scene_game.h"

namespace {

using testing_support::MainSceneGame;
using testing_support::TestActivity;

TEST(LevelFlowTest, FreshInstallPlaysTheFirstLevelAtOnce) {
  MainSceneGame play;
  play.Boot();
  EXPECT_EQ(UIManager::instance->Days->text, "DAY  1");
  EXPECT_TRUE(UIManager::instance->GamePlayPanel->ActiveSelf());
  EXPECT_EQ(play.StoredInt("HomeButtonState"), 0);
  EXPECT_EQ(UIManager::instance->ActivityCount->ChildCount(), 1);
  EXPECT_FALSE(TestActivity::instance);
  play.game.Seconds(0.95);
  EXPECT_FALSE(TestActivity::instance);
  play.game.Seconds(0.1);
  ASSERT_TRUE(TestActivity::instance);
  EXPECT_EQ(play.events, (std::vector<std::string>{"D_0_Started", "D_0_A_0_Started"}));
}

}  // namespace
