/*
 * Checks what tweens do to rotations, world positions, scales and plain values, and how they end
 * when the thing they are bound to is killed or destroyed. Each test starts tweens on the
 * fixture's cat or on local variables, advances whole frames and compares the result with values
 * worked out by hand.
 */
#include <glm/gtc/quaternion.hpp>

#include "tests/kits/tween/tween_fixture.h"

namespace {

using tween::Axis;
using tween::Ease;
using tween_testing::TweenTest;

float DegreesBetween(const engine::Quat& a, const engine::Quat& b) {
  return glm::degrees(2.0f * std::acos(std::fmin(1.0f, std::fabs(glm::dot(a, b)))));
}

// A component for tweens bound to a component rather than to its object.
class Whiskers : public engine::Component {
 public:
  float length = 0.0f;
};

// From 350 to 10 the short way is 20 degrees through 0, so halfway must be 0; the long way would
// be at 180.
TEST_F(TweenTest, RotationsTurnTheShortWayRound) {
  cat.transform.SetLocalEulerAngles({0, 350, 0});
  tween::TurnLocal(cat.transform, {0, 10, 0}, 1.0f).Curve(Ease::Linear);
  play.Frames(30);
  EXPECT_LT(DegreesBetween(cat.transform.LocalRotation(), engine::QuatFromEuler({0, 0, 0})), 0.1f);
  play.Frames(30);
  EXPECT_LT(DegreesBetween(cat.transform.LocalRotation(), engine::QuatFromEuler({0, 10, 0})), 1e-3f);
}

TEST_F(TweenTest, WorldTweensLandInWorldSpaceUnderAMovedParent) {
  engine::SceneObject& room = play.World().CreateObject("Room");
  room.transform.SetLocalPosition({5, 0, 0});
  // With the parent turned by 90 degrees, a world rotation of zero needs a local one of -90 about
  // y.
  room.transform.SetLocalEulerAngles({0, 90, 0});
  room.transform.SetLocalScale(engine::Vec3(2.0f));
  cat.SetParent(&room, false);
  tween::Move(cat.transform, {1, 2, 3}, 0.5f);
  tween::Turn(cat.transform, {0, 0, 0}, 0.5f);
  play.Frames(30);
  const engine::Vec3 position = cat.transform.Position();
  EXPECT_NEAR(position.x, 1.0f, 1e-4f);
  EXPECT_NEAR(position.y, 2.0f, 1e-4f);
  EXPECT_NEAR(position.z, 3.0f, 1e-4f);
  EXPECT_LT(DegreesBetween(cat.transform.Rotation(), engine::Quat(1, 0, 0, 0)), 1e-2f);
  EXPECT_LT(DegreesBetween(cat.transform.LocalRotation(), engine::QuatFromEuler({0, -90, 0})), 1e-2f);

  // The axis is the world's, so x must keep its 1 although the parent is turned.
  tween::Move(cat.transform, Axis::Y, 7.0f, 0.5f);
  play.Frames(30);
  EXPECT_NEAR(cat.transform.Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(cat.transform.Position().y, 7.0f, 1e-4f);
}

TEST_F(TweenTest, ScalesAreUniformOrPerAxis) {
  tween::Scale(cat.transform, 0.5f, 0.2f);
  play.Frames(12);
  EXPECT_EQ(cat.transform.LocalScale(), engine::Vec3(0.5f));
  tween::Scale(cat.transform, {1, 2, 3}, 0.2f).Curve(Ease::OutBack);
  play.Frames(12);
  EXPECT_EQ(cat.transform.LocalScale(), engine::Vec3(1, 2, 3));
}

TEST_F(TweenTest, PlainValuesOfEachTypeFollowTheirGetterAndSetter) {
  float weight = 20.0f;
  int coins = 0;
  engine::Vec2 offset{0, 0};
  engine::Color tint = engine::Color::White;
  // At a quarter of the run, weight is 20 + 80 * 0.25 = 40 and coins is 2.5, rounded to 3.
  tween::Value([&] { return weight; }, [&](float v) { weight = v; }, 100, 1.0f).Curve(Ease::Linear);
  tween::Value([&] { return coins; }, [&](int v) { coins = v; }, 10, 1.0f).Curve(Ease::Linear);
  tween::Value([&] { return offset; }, [&](engine::Vec2 v) { offset = v; }, engine::Vec2(4, -4), 1.0f)
      .Curve(Ease::Linear);
  tween::Value([&] { return tint; }, [&](engine::Color c) { tint = c; }, engine::Color::Clear, 1.0f)
      .Curve(Ease::OutBack);
  play.Frames(15);
  EXPECT_NEAR(weight, 40.0f, 1e-3f);
  EXPECT_EQ(coins, 3) << "whole numbers round to the nearest step";
  EXPECT_NEAR(offset.x, 1.0f, 1e-4f);
  play.Frames(30);
  EXPECT_GE(tint.a, 0.0f) << "an overshooting ease keeps colours between their ends";
  play.Frames(15);
  EXPECT_EQ(weight, 100.0f);
  EXPECT_EQ(coins, 10);
  EXPECT_EQ(offset, engine::Vec2(4, -4));
  EXPECT_EQ(tint, engine::Color::Clear);
}

TEST_F(TweenTest, KillingATargetsTweensFindsTheObjectAndItsComponents) {
  Whiskers& whiskers = cat.AddComponent<Whiskers>();
  engine::SceneObject& dog = play.World().CreateObject("Dog");
  tween::MoveLocal(cat.transform, Axis::X, 10.0f, 1.0f);
  tween::Scale(cat.transform, 2.0f, 1.0f);
  tween::Value(
      whiskers, [&] { return whiskers.length; }, [&](float v) { whiskers.length = v; }, 5.0f, 1.0f);
  tween::MoveLocal(dog.transform, Axis::X, 10.0f, 1.0f);
  play.Frames(10);

  EXPECT_EQ(tween::KillTweensOf(engine::Ref<engine::SceneObject>()), 0) << "an empty handle kills nothing";
  // Passing true completes the tween first, which is why `length` jumps to 5. The later count of 2
  // is the move and the scale.
  EXPECT_EQ(tween::KillTweensOf(engine::Ref<Whiskers>(&whiskers), true), 1);
  EXPECT_EQ(whiskers.length, 5.0f);
  EXPECT_EQ(tween::KillTweensOf(cat.transform), 2);
  EXPECT_EQ(tween::KillTweensOf(cat), 0);
  const float catX = CatX();
  play.Frames(60);
  EXPECT_EQ(CatX(), catX);
  EXPECT_EQ(dog.transform.LocalPosition().x, 10.0f);
}

TEST_F(TweenTest, ATweenBoundToAComponentStopsWhenTheComponentIsDestroyed) {
  Whiskers& whiskers = cat.AddComponent<Whiskers>();
  // The lambdas hold a raw pointer into the component, so they may run only while it lives.
  // Binding the tween to `whiskers` lets the runner drop it in time.
  float* length = &whiskers.length;
  tween::Value(
      whiskers, [length] { return *length; }, [length](float v) { *length = v; }, 5.0f, 1.0f)
      .WhenComplete(Note("complete"));
  play.Frames(10);
  play.World().Destroy(whiskers);
  play.Frames(60);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Runner().Count(), 0u);
  EXPECT_EQ(Errors(), 0u);
}

}  // namespace
