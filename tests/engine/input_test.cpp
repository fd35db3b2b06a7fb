/*
 * Scripts pointer events against a test world and checks what the input system reports frame by
 * frame: touch phases, pointer flags and mouse axes. Press, MoveTo and Release are read straight
 * afterwards, while events put on the script directly show only after Frames has run.
 */
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace {

using engine::TouchPhase;
using testing_support::TestWorld;

TEST(InputTest, FingerPhasesFollowOneChangePerFrame) {
  TestWorld game;
  auto& input = game.World().Input();
  game.Press({10, 20});
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
  EXPECT_TRUE(input.PointerDown());
  EXPECT_TRUE(input.PointerHeld());
  game.Frames(1);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
  EXPECT_FALSE(input.PointerDown());
  game.MoveTo({15, 20});
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input.Touches()[0].deltaPosition, engine::Vec2(5, 0));
  // A move of 5 along x reads as 0.5, a tenth of the touch's delta.
  EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 0.5f);
  EXPECT_FLOAT_EQ(input.Axis("Mouse Y"), 0.0f);
  game.Release({15, 20});
  // The ended touch is still listed in the frame that reports it and is gone one frame later.
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(input.PointerUp());
  game.Frames(1);
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_FALSE(input.PointerHeld());
}

TEST(InputTest, PressAndReleaseInOneFrameAreSeenOverTwoFrames) {
  TestWorld game;
  auto& input = game.World().Input();
  // Both events are queued before a frame runs, so the release has to wait for the second frame or
  // the press would go unseen.
  game.World().Script().Down(0, {5, 5});
  game.World().Script().Up(0, {5, 5});
  game.Frames(1);
  EXPECT_TRUE(input.PointerDown());
  game.Frames(1);
  EXPECT_TRUE(input.PointerUp());
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
}

TEST(InputTest, SecondFingerAndCancel) {
  TestWorld game;
  auto& input = game.World().Input();
  game.Press({1, 1}, 0);
  game.Press({2, 2}, 1);
  EXPECT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.PointerPosition(), engine::Vec2(1, 1));  // the first finger stays primary
  game.World().Script().Cancel(1);
  game.Frames(1);
  ASSERT_NE(input.FindTouch(1), nullptr);
  EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Cancelled);
  game.Frames(1);
  EXPECT_EQ(input.FindTouch(1), nullptr);
  EXPECT_EQ(input.Axis("Unknown"), 0.0f);
}

}  // namespace
