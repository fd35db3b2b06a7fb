/*
 * Checks how touch::Fingers turns raw touches into finger records that last from press to lift.
 * TouchRig feeds presses, moves and lifts and steps the frames, and the tests read the records by
 * id or in order. They cover positions, age, the reuse of ids, conversion of motion to world
 * units, and a finger that was already down when tracking began.
 */
#include <gtest/gtest.h>

#include "tests/kits/touch/touch_rig.h"

namespace {

using touch::Finger;
using touch_rig::TouchRig;
using touch_rig::Vec2;
using touch_rig::Vec3;

TEST(FingersTest, FollowEachTouchFromDownToLift) {
  TouchRig rig;
  rig.Down({100, 200}, 0);
  rig.Down({400, 800}, 1);
  rig.Move({130, 240}, 0);
  rig.Move({150, 260}, 0);

  ASSERT_EQ(rig.Fingers().All().size(), 2u);
  const Finger first = rig.Fingers().All()[0];
  EXPECT_EQ(first.id, 0);
  EXPECT_FALSE(first.down);
  // Three frames follow the one in which this finger landed: the second press and two moves.
  EXPECT_NEAR(first.age, 3.0 / 60.0, 1e-6);
  EXPECT_EQ(first.startScreenPosition, Vec2(100, 200));
  EXPECT_EQ(first.screenPosition, Vec2(150, 260));
  EXPECT_EQ(first.lastScreenPosition, Vec2(130, 240));
  EXPECT_EQ(first.ScreenDelta(), Vec2(20, 20));
  // Copied, because the list changes below and the serial is still needed then.
  const Finger second = *rig.Fingers().FindById(1);
  EXPECT_NE(second.serial, first.serial);
  EXPECT_EQ(second.ScreenDelta(), Vec2(0, 0));
  EXPECT_NEAR(second.age, 2.0 / 60.0, 1e-6);

  rig.Up({160, 260}, 0);
  const Finger* lifting = rig.Fingers().FindById(0);
  ASSERT_NE(lifting, nullptr);
  // A lifted finger stays listed for the frame of its lift, then goes.
  EXPECT_TRUE(lifting->up);
  EXPECT_EQ(lifting->screenPosition, Vec2(160, 260));
  rig.Frame();
  EXPECT_EQ(rig.Fingers().FindById(0), nullptr);

  // The id comes back with the next touch, which is a touch of its own.
  rig.Down({10, 10}, 0);
  const Finger* again = rig.Fingers().FindById(0);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->down);
  // Ids are reused but serials grow, so the serial is what tells two touches apart.
  EXPECT_GT(again->serial, second.serial);
  EXPECT_EQ(rig.Fingers().All().back().serial, again->serial) << "oldest first";
}

TEST(FingersTest, AgeRunsOnRealTimeWhateverTheTimeScale) {
  TouchRig rig;
  rig.World().Time().SetTimeScale(0.0f);
  rig.Down({100, 100});
  rig.Frames(30);
  // 30 frames at 1/60 of a second, although game time stands still.
  EXPECT_NEAR(rig.Fingers().FindById(0)->age, 0.5, 1e-4);
}

TEST(FingersTest, WorldMotionIsMeasuredAtTheDepthAsked) {
  TouchRig rig;
  const Vec2 start = rig.ScreenOf({0, 0, 10});
  rig.Down(start);
  rig.Move(rig.ScreenOf({1, 2, 10}));
  const Finger& finger = *rig.Fingers().FindById(0);

  const Vec3 near = finger.WorldDelta(rig.camera, 10.0f);
  EXPECT_NEAR(near.x, 1.0f, 1e-4);
  EXPECT_NEAR(near.y, 2.0f, 1e-4);
  EXPECT_NEAR(near.z, 0.0f, 1e-4);
  // Twice as far away, the same finger motion covers twice the ground.
  const Vec3 far = finger.WorldDelta(rig.camera, 20.0f);
  EXPECT_NEAR(far.x, 2.0f, 1e-4);
  EXPECT_NEAR(far.y, 4.0f, 1e-4);
  const Vec3 under = finger.WorldPosition(rig.camera, 10.0f);
  EXPECT_NEAR(under.x, 1.0f, 1e-4);
  EXPECT_NEAR(under.z, 10.0f, 1e-4);
}

TEST(FingersTest, AFingerAlreadyDownWhenFirstAskedStartsWhereItIs) {
  testing_support::TestWorld game;
  game.Press({50, 50});
  game.MoveTo({70, 50});
  // Fingers::Of is called here only after the press and the move. The start is still where the
  // press was, not (70, 50), but the age is 0 and down is not reported.
  const Finger* finger = touch::Fingers::Of(game.World()).FindById(0);
  ASSERT_NE(finger, nullptr);
  EXPECT_FALSE(finger->down);
  EXPECT_EQ(finger->startScreenPosition, Vec2(50, 50));
  EXPECT_EQ(finger->age, 0.0f);
}

}  // namespace
