#include <gtest/gtest.h>

#include "game/core/UIManager.h"
#include "tests/support/main_scene_game.h"

namespace {

using testing_support::MainSceneGame;

// While the loading overlay is up, nothing an activity put on the canvas shows through
// or can be pressed: not its Done button, not its instruction line.
TEST(LoadingOverlayTest, TheOverlayCoversWhatTheActivitiesPutOnTheCanvas) {
  MainSceneGame play;
  play.Boot();
  UIManager& ui = *UIManager::instance;
  ui.DryerDone->SetActive(true);
  ui.InGameLoading->SetActive(true);
  play.game.Frames(1);
  EXPECT_FALSE(play.Press("DryerDone"));
  const engine::SceneObject& canvas = *ui.InGameLoading->Parent();
  EXPECT_EQ(canvas.Child(canvas.ChildCount() - 1), ui.InGameLoading.Get()) << "drawn last, over the rest";

}

}  // namespace
