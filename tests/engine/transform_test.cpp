/*
 * Checks how an object's position, turning and scale combine with those of its parents, and how
 * children are ordered and found. Each case builds its own TestWorld, so objects with the same
 * name in different cases do not meet. Expected poses are worked out by hand in the first cases.
 * The last one compares the stored world pose with a matrix multiplied afresh up the parent chain,
 * after a series of moves that build on one another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/transform.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using testing_support::TestWorld;

// Compares axis by axis, so a failure names the axis that is off. Angles get no special treatment:
// 359.99 is far from 0 here.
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
  // Whole turns are taken off and negative angles brought up: 400 reads as 40, -30 as 330 and 720
  // as 0.
  const Case cases[] = {
      {{0, -90, 0}, {0, 270, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-10, 0, 0}, {350, 0, 0}},
      {{0, 0, 720}, {0, 0, 0}},
      {{0, 400, -30}, {0, 40, 330}},
  };
  for (const auto& c : cases) {
    object.transform.SetLocalEulerAngles(c.set);
    // The tolerance is wider than the default because the angles are in degrees and need not come
    // back to the last digit.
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
  // The parent stands at x = 10 with scale 2, so a world offset of 5 upwards is 2.5 in the child's
  // own units. The turn about Y leaves that axis alone.
  child.transform.SetPosition({10, 5, 0});
  ExpectNear(child.transform.LocalPosition(), {0, 2.5f, 0});

  SceneObject& other = game.World().CreateObject("table");
  // With true the child keeps its place in the world and its local values are worked out again.
  child.SetParent(&other, true);
  ExpectNear(child.transform.Position(), {10, 5, 0});
  ExpectNear(child.transform.LossyScale(), Vec3(2.0f));
  // With false the local values stay and the world pose changes. Under the unmoved table they were
  // (10, 5, 0), and so they remain.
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
  // Moving the tail to the front pushes the head from index 0 to 1.
  tail.SetSiblingIndex(0);
  EXPECT_EQ(root.Child(0), &tail);
  EXPECT_EQ(head.SiblingIndex(), 1);
  EXPECT_EQ(ear.Path(), "cat/head/ear");
}

TEST(TransformTest, LookAtTurnsForwardTowardsThePoint) {
  TestWorld game;
  SceneObject& camera = game.World().CreateObject("camera");
  camera.transform.SetPosition({0, 0, -10});
  // The target differs from the camera's place only in x, so forward must become +X.
  camera.transform.LookAt({10, 0, -10});
  ExpectNear(camera.transform.Forward(), {1, 0, 0});
  // The direction to itself has length zero, and normalising that would fill the rotation with
  // NaN.
  camera.transform.LookAt({0, 0, -10});  // looking at itself changes nothing harmful
  EXPECT_TRUE(std::isfinite(camera.transform.Forward().x));
}

TEST(TransformTest, NonFiniteValuesAreRefused) {
  testing_support::ExpectErrorLines({"Transform: ignored a non-finite position for 'cat'"});
  TestWorld game;
  SceneObject& object = game.World().CreateObject("cat");
  object.transform.SetLocalPosition({1, 2, 3});
  // One bad component refuses the whole vector: y and z keep 2 and 3 and do not become 0.
  object.transform.SetLocalPosition({NAN, 0, 0});
  ExpectNear(object.transform.LocalPosition(), {1, 2, 3});
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "non-finite position"));
}

}  // namespace

namespace worldpose {

// The world matrix worked out from scratch, up the chain, as the cache must agree with.
engine::Mat4 ChainMatrix(const engine::Transform& transform) {
  const engine::Transform* parent = transform.Parent();
  // The parent's matrix stands on the left, so a point goes through the local matrix first and the
  // root's last.
  return parent ? ChainMatrix(*parent) * transform.LocalMatrix() : transform.LocalMatrix();
}

void ExpectPoseOfChain(const engine::Transform& transform, const char* after) {
  SCOPED_TRACE(after);
  const engine::Mat4 expected = ChainMatrix(transform);
  // Column 3 of the matrix is the translation and column 2 the Z axis; the latter is normalised
  // below because scale lengthens it.
  ExpectNear(transform.Position(), Vec3(expected[3]));
  ExpectNear(transform.TransformPoint({1, 2, 3}), Vec3(expected * engine::Vec4(1, 2, 3, 1)));
  ExpectNear(transform.InverseTransformPoint({4, 5, 6}), Vec3(glm::inverse(expected) * engine::Vec4(4, 5, 6, 1)));
  ExpectNear(transform.Forward(), glm::normalize(Vec3(expected[2])));
}

}  // namespace worldpose

// Every world reading is kept between moves; each kind of move up the chain must reach it.
TEST(TransformTest, KeptWorldPoseFollowsEveryMoveUpTheChain) {
  TestWorld game;
  SceneObject& room = game.World().CreateObject("room");
  SceneObject& chair = room.CreateChild("chair");
  SceneObject& cat = chair.CreateChild("cat");
  SceneObject& table = game.World().CreateObject("table");
  table.transform.SetLocalPosition({-3, 1, 0});
  chair.transform.SetLocalPosition({1, 0, 0});
  cat.transform.SetLocalPosition({0, 1, 0});

  // The moves run in this order and are not undone, so a later one starts from the pose that the
  // earlier ones left. Moving the table, for example, reaches the cat only because the chair has
  // just been put under it.
  const std::pair<const char*, std::function<void()>> moves[] = {
      {"the room moved", [&] { room.transform.SetLocalPosition({5, 0, 2}); }},
      {"the room turned", [&] { room.transform.SetLocalEulerAngles({0, 90, 0}); }},
      {"the chair grew", [&] { chair.transform.SetLocalScale({2, 2, 2}); }},
      {"the room put by world position", [&] { room.transform.SetPosition({0, 3, 0}); }},
      {"the chair turned in the world", [&] { chair.transform.SetEulerAngles({0, 0, 45}); }},
      {"the chair moved to the table, keeping its pose", [&] { chair.SetParent(&table, true); }},
      {"the table moved under the chair", [&] { table.transform.Translate({0, 0, 7}); }},
      {"the chair moved back, taking the room's pose", [&] { chair.SetParent(&room, false); }},
      {"the cat looked at the table", [&] { cat.transform.LookAt(table.transform.Position()); }},
  };
  // This first reading also gives the world pose a chance to be stored, so that the moves have
  // something to make out of date.
  worldpose::ExpectPoseOfChain(cat.transform, "at first");
  for (const auto& [what, move] : moves) {
    move();
    worldpose::ExpectPoseOfChain(cat.transform, what);
    worldpose::ExpectPoseOfChain(chair.transform, what);
  }
}
