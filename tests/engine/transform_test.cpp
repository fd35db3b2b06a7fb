#include <gtest/gtest.h>

#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using testing_support::TestWorld;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TransformTest, EulerAnglesReadBackBetween0And360) {
  TestWorld game;
  SceneObject& object = game.World().CreateObject("cat");
  struct Case {
    Vec3 set, read;
  };
  const Case cases[] = {
      {{0, -90, 0}, {0, 270, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-10, 0, 0}, {350, 0, 0}},
      {{0, 0, 720}, {0, 0, 0}},
      {{0, 400, -30}, {0, 40, 330}},
  };
  for (const auto& c : cases) {
    object.transform.SetLocalEulerAngles(c.set);
    ExpectNear(object.transform.LocalEulerAngles(), c.read, 1e-2f);
  }
}

TEST(TransformTest, WorldPoseThroughParentsAndReparenting) {
  testing_support::ExpectErrorLines({"Cannot put 'chair/cat' under itself"});
  TestWorld game;
  SceneObject& parent = game.World().CreateObject("chair");
  SceneObject& child = parent.CreateChild("cat");
  parent.transform.SetLocalPosition({10, 0, 0});
  parent.transform.SetLocalEulerAngles({0, 90, 0});
  parent.transform.SetLocalScale(Vec3(2.0f));
  child.transform.SetLocalPosition({0, 0, 1});
  // +Z turned 90 degrees about Y points along +X, twice as long.
  ExpectNear(child.transform.Position(), {12, 0, 0});
  child.transform.SetPosition({10, 5, 0});
  ExpectNear(child.transform.LocalPosition(), {0, 2.5f, 0});

  SceneObject& other = game.World().CreateObject("table");
  child.SetParent(&other, true);
  ExpectNear(child.transform.Position(), {10, 5, 0});
  ExpectNear(child.transform.LossyScale(), Vec3(2.0f));
  child.SetParent(&parent, false);
  ExpectNear(child.transform.LocalPosition(), {10, 5, 0});
  child.SetParent(&child, true);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "under itself"));
}

TEST(TransformTest, ChildrenByIndexNameAndPathAndSiblingOrder) {
  testing_support::ExpectErrorLines({"'cat' has no child at index 5"});
  TestWorld game;
  SceneObject& root = game.World().CreateObject("cat");
  SceneObject& head = root.CreateChild("head");
  SceneObject& ear = head.CreateChild("ear");
  SceneObject& tail = root.CreateChild("tail");
  EXPECT_EQ(root.FindChild("head/ear"), &ear);
  EXPECT_EQ(root.transform.Find("tail"), &tail.transform);
  EXPECT_EQ(root.FindChild("head/nose"), nullptr);
  EXPECT_EQ(root.Child(1), &tail);
  EXPECT_EQ(root.Child(5), nullptr);
  tail.SetSiblingIndex(0);
  EXPECT_EQ(root.Child(0), &tail);
  EXPECT_EQ(head.SiblingIndex(), 1);
  EXPECT_EQ(ear.Path(), "cat/head/ear");
}

TEST(TransformTest, LookAtTurnsForwardTowardsThePoint) {
  TestWorld game;
  SceneObject& camera = game.World().CreateObject("camera");
  camera.transform.SetPosition({0, 0, -10});
  camera.transform.LookAt({10, 0, -10});
  ExpectNear(camera.transform.Forward(), {1, 0, 0});
  camera.transform.LookAt({0, 0, -10});  // looking at itself changes nothing harmful
  EXPECT_TRUE(std::isfinite(camera.transform.Forward().x));
}

TEST(TransformTest, NonFiniteValuesAreRefused) {
  testing_support::ExpectErrorLines({"Transform: ignored a non-finite position for 'cat'"});
  TestWorld game;
  SceneObject& object = game.World().CreateObject("cat");
  object.transform.SetLocalPosition({1, 2, 3});
  object.transform.SetLocalPosition({NAN, 0, 0});
  ExpectNear(object.transform.LocalPosition(), {1, 2, 3});
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "non-finite position"));
}

}  // namespace
