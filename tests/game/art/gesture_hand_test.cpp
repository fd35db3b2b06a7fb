/*
 * Drives the phase instruction in a small test world and reads back whether its hand picture is
 * enabled and where it stands. The hand is off before any phase, on and moving after Show, off
 * after a tap, on again with the next Show and off after Hide. At least one frame runs between
 * each change and the check on it.
 */
#include <gtest/gtest.h>

#include "engine/ui_image.h"
#include "game/activities/framework/PhaseInstruction.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/GestureHand.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TestWorld;

struct HintRig {
  TestWorld game;
  PhaseInstruction& instruction = BuildPhaseInstruction(scenekit::Canvas(game.World().ActiveScene(), "Canvas", 0));
  // Members are built in the order declared, so the world has to come before the canvas and the
  // instruction before its child is looked up.
  engine::SceneObject& hand = *instruction.Object().FindChild("GestureHand");

  bool HandShown() { return hand.GetComponent<engine::Image>()->Enabled(); }
  engine::Vec2 HandAt() { return hand.GetComponent<engine::RectBox>()->AnchoredPosition(); }
};

TEST(GestureHandTest, ShowsEachNewPhasesGestureUntilTheFirstTouch) {
  HintRig rig;
  rig.game.Frames(2);
  EXPECT_FALSE(rig.HandShown()) << "no phase, no hand";

  rig.instruction.Show("Rub the shampoo into the fur", Gesture::Rub);
  rig.game.Frames(1);
  EXPECT_TRUE(rig.HandShown());
  const engine::Vec2 before = rig.HandAt();
  rig.game.Frames(10);
  EXPECT_NE(rig.HandAt(), before) << "the hand moves to show the gesture";

  rig.game.Tap({270, 480});
  rig.game.Frames(1);
  EXPECT_FALSE(rig.HandShown()) << "the player has touched: the hand steps aside";

  rig.instruction.Show("Blow the fur dry", Gesture::Drag);
  rig.game.Frames(1);
  EXPECT_TRUE(rig.HandShown()) << "a new phase shows its gesture again";

  rig.instruction.Hide();
  rig.game.Frames(1);
  EXPECT_FALSE(rig.HandShown());
}

}  // namespace
