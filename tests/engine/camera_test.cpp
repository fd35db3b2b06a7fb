/*
 * Checks a camera's conversions between world, screen and viewport against hand-worked points,
 * against their own inverses, against its matrices and against physics raycasts. Most tests build
 * a fresh world, place a camera by a Pose and compare with small tolerances; no frame is needed
 * before converting or casting a ray. In screen points x and y are pixels and z is the depth along
 * the camera's forward axis, and the round trips rely on that. The last tests cover which camera
 * counts as the main one and what unusable input gives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/physics.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using engine::Camera;
using engine::Physics;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using testing_support::TestWorld;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// On the default 540 x 960 screen, a 60 degree view is 10 tan 30 = 5.7735 units high
// (half) at a distance of 10, and 0.5625 times that wide.
constexpr float kHalfHeightAt10 = 5.7735027f;
constexpr float kHalfWidthAt10 = kHalfHeightAt10 * 0.5625f;

// A camera placement with one world point whose place on the screen was worked out by hand.
struct Pose {
  const char* name;
  Vec3 position;
  Vec3 euler;
  bool orthographic;
  // 405 of 540 and 720 of 960 are both three quarters, halfway from the centre to the right and
  // top edges, so the point sits at half of each half-extent. For the orthographic pose that is 5
  // / 2 = 2.5 up and 5 * 0.5625 / 2 = 1.40625 across.
  Vec3 seenAtThreeQuarters;  // the world point drawn at screen (405, 720)
};

// Perspective looking ahead, turned round, and looking down; orthographic with size 5.
const std::vector<Pose> kPoses = {
    {"perspective", {0, 0, 0}, {0, 0, 0}, false, {kHalfWidthAt10 / 2, kHalfHeightAt10 / 2, 10}},
    {"turned round", {0, 0, 0}, {0, 180, 0}, false, {-kHalfWidthAt10 / 2, kHalfHeightAt10 / 2, -10}},
    {"looking down", {0, 10, 0}, {90, 0, 0}, false, {kHalfWidthAt10 / 2, 0, kHalfHeightAt10 / 2}},
    {"orthographic", {0, 0, 0}, {0, 0, 0}, true, {1.40625f, 2.5f, 7}},
};

// Sets no field of view, orthographic size or clip planes, so the numbers in kPoses hold only for
// the camera's defaults.
Camera& MakeCamera(engine::World& world, const Pose& pose, const std::string& tag = "MainCamera") {
  SceneObject& object = world.CreateObject("camera");
  object.SetTag(tag);
  object.transform.SetPosition(pose.position);
  object.transform.SetEulerAngles(pose.euler);
  Camera& camera = object.AddComponent<Camera>();
  camera.SetOrthographic(pose.orthographic);
  return camera;
}

SceneObject& Marker(engine::World& world, const std::string& name, const Vec3& position) {
  SceneObject& object = world.CreateObject(name);
  object.transform.SetPosition(position);
  // Small on purpose: a ray has to pass within 0.1 units of the point to hit it.
  object.AddComponent<SphereCollider>().SetRadius(0.1f);
  return object;
}

TEST(CameraTest, TouchRayHitsWhatIsDrawnUnderTheFinger) {
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(pose.name);
    // A new world for each pose, so that earlier cameras and targets cannot be hit or found.
    TestWorld game;
    Camera& camera = MakeCamera(game.World(), pose);
    SceneObject& target = Marker(game.World(), "target", pose.seenAtThreeQuarters);
    const Physics& physics = game.World().Module<Physics>();

    const engine::Ray ray = camera.ScreenPointToRay({405, 720});
    EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.NearClip(), 1e-4f) << "starts on the near plane";
    const auto hit = physics.Raycast(ray);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->Object(), &target);
    // 135 is 540 - 405, the same place mirrored left to right; a hit there would mean the x axis
    // is flipped or ignored.
    EXPECT_FALSE(physics.Raycast(camera.ScreenPointToRay({135, 720})).has_value()) << "the mirror point is empty";
    ExpectNear(camera.WorldToScreenPoint(pose.seenAtThreeQuarters), {405, 720, pose.orthographic ? 7.0f : 10.0f});
  }
}

TEST(CameraTest, PointUnprojectedAtItsOwnDepthComesBackWhereItWas) {
  const std::vector<Vec3> points = {{1, 2, 10}, {-3, 0.5f, 4}, {0, 0, 0.5f}, {20, -7, 300}};
  // Taken by value, because the pose is shifted and turned below and kPoses is shared with the
  // other tests.
  for (Pose pose : kPoses) {
    pose.position += Vec3(1.5f, -2, 3);
    pose.euler += Vec3(10, 25, 5);
    SCOPED_TRACE(pose.name);
    TestWorld game;
    Camera& camera = MakeCamera(game.World(), pose);
    for (const Vec3& offset : points) {
      // The offsets are in the camera's own space, so offset.z is the expected depth: {20, -7,
      // 300} must give 300, not its slightly longer straight distance.
      const Vec3 world = camera.GetTransform().TransformPoint(offset);
      const Vec3 screen = camera.WorldToScreenPoint(world);
      EXPECT_NEAR(screen.z, offset.z, 1e-3f) << "depth is the distance along the camera's forward axis";
      ExpectNear(camera.ScreenToWorldPoint(screen), world, 2e-3f);
      const Vec3 viewport = camera.WorldToViewportPoint(world);
      // The tolerance follows the unit: pixels run into the hundreds, while viewport values on the
      // screen lie between 0 and 1 and can be held tighter. The depth in z passes through both
      // unchanged.
      ExpectNear(camera.ViewportToScreenPoint(viewport), screen, 1e-2f);
      ExpectNear(camera.ScreenToViewportPoint(screen), viewport, 1e-5f);
      ExpectNear(camera.ViewportToWorldPoint(viewport), world, 2e-3f);
    }
  }
}

TEST(CameraTest, DraggedToolKeepsItsDepthWhereverTheFingerGoes) {
  TestWorld game;
  Camera& camera = MakeCamera(game.World(), {"tilted", {0, 24, 60}, {12, 200, 1}, false, {}});
  const Vec3 tool = camera.GetTransform().TransformPoint({0.4f, -0.2f, 12});
  // Read once from the tool, 12 units ahead, and used again for each finger position, as a drag
  // would do.
  const float depth = camera.WorldToScreenPoint(tool).z;
  for (const Vec2 finger : {Vec2(10, 20), Vec2(270, 480), Vec2(530, 950)}) {
    const Vec3 target = camera.ScreenToWorldPoint(Vec3(finger, depth));
    ExpectNear(camera.WorldToScreenPoint(target), Vec3(finger, depth), 1e-2f);
    // Measures the depth from the camera's transform alone, so an error shared by both screen
    // conversions would still show.
    EXPECT_NEAR(glm::dot(target - camera.GetTransform().Position(), camera.GetTransform().Forward()), depth, 1e-3f);
  }
}

TEST(CameraTest, MatricesAgreeWithTheConversions) {
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(pose.name);
    TestWorld game;
    Camera& camera = MakeCamera(game.World(), pose);
    camera.SetNearClip(0.5f);
    camera.SetFarClip(100.0f);
    const engine::Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const auto clipOf = [&](const Vec3& world) {
      // The view matrix applies first, then the projection; dividing by w gives the perspective
      // its foreshortening.
      const Vec4 clip = viewProjection * Vec4(world, 1.0f);
      return Vec3(clip) / clip.w;
    };
    const Vec3 seen = clipOf(pose.seenAtThreeQuarters);
    // Three quarters across the screen is 0.75 * 2 - 1 = 0.5 in a range from -1 to 1, and the same
    // holds for the height.
    EXPECT_NEAR(seen.x, 0.5f, 1e-4f);
    EXPECT_NEAR(seen.y, 0.5f, 1e-4f);
    const Vec3 atNear = camera.ScreenToWorldPoint({100, 200, 0.5f});
    const Vec3 atFar = camera.ScreenToWorldPoint({100, 200, 100.0f});
    // Depth after the division runs from 0 at the near plane to 1 at the far plane, not from -1.
    EXPECT_NEAR(clipOf(atNear).z, 0.0f, 1e-4f);
    EXPECT_NEAR(clipOf(atFar).z, 1.0f, 1e-4f);
    const Vec3 viewport = camera.WorldToViewportPoint(atFar);
    EXPECT_NEAR((clipOf(atFar).x + 1) / 2, viewport.x, 1e-4f);
    EXPECT_NEAR((clipOf(atFar).y + 1) / 2, viewport.y, 1e-4f);
  }
}

TEST(CameraTest, MainCameraIsTheLowestDepthEnabledTaggedOne) {
  TestWorld game;
  engine::World& world = game.World();
  EXPECT_EQ(Camera::Main(world), nullptr);
  Camera& salon = MakeCamera(world, kPoses[0]);
  salon.SetDepth(2);
  Camera& closeUp = MakeCamera(world, kPoses[0]);
  closeUp.SetDepth(-1);
  Camera& overlay = MakeCamera(world, kPoses[0], "Untagged");
  overlay.SetDepth(-5);
  Camera& twin = MakeCamera(world, kPoses[0]);
  twin.SetDepth(-1);

  EXPECT_EQ(Camera::Main(world), &closeUp) << "the earliest made of equal depth";
  // Sorted by depth with equal ones in order of creation: -5, -1, -1, 2. The overlay comes first
  // here but is never the main camera, because it lacks the tag.
  EXPECT_EQ(Camera::Enabled(world), (std::vector<Camera*>{&overlay, &closeUp, &twin, &salon}));
  closeUp.SetEnabled(false);
  EXPECT_FALSE(closeUp.Enabled());
  EXPECT_EQ(Camera::Main(world), &twin);
  // The component itself stays enabled; an inactive object is enough to take its camera out of the
  // choice.
  twin.Object().SetActive(false);
  EXPECT_EQ(Camera::Main(world), &salon);
  world.Destroy(salon.Object());
  // The destroyed camera is gone after this frame, so salon must not be used from here on.
  game.Frames(1);
  EXPECT_EQ(Camera::Main(world), nullptr);
  EXPECT_EQ(Camera::Enabled(world), (std::vector<Camera*>{&overlay}));
}

TEST(CameraTest, BadInputsGiveDefinedResults) {
  testing_support::ExpectErrorLines({"Camera on 'camera': ignored a non-finite field of view"});
  TestWorld game;
  Camera& camera = MakeCamera(game.World(), {"placed", {1, 2, 3}, {0, 0, 0}, false, {}});
  Marker(game.World(), "ahead", {1, 2, 10});
  const Physics& physics = game.World().Module<Physics>();

  const engine::Ray lost = camera.ScreenPointToRay({kNaN, 100});
  // A ray with no direction hits nothing, so a touch at an unusable position selects nothing.
  // Unprojecting such a point gives the camera's own position, (1, 2, 3).
  EXPECT_EQ(lost.direction, Vec3(0.0f));
  EXPECT_FALSE(physics.Raycast(lost).has_value());
  EXPECT_EQ(camera.WorldToScreenPoint({kNaN, 0, 0}), Vec3(0.0f));
  EXPECT_EQ(camera.ScreenToWorldPoint({0, kNaN, 5}), Vec3(1, 2, 3));
  EXPECT_EQ(camera.ViewportToWorldPoint({0, 0, kNaN}), Vec3(1, 2, 3));
  EXPECT_TRUE(std::isfinite(camera.WorldToScreenPoint({1, 2, 3}).x)) << "a point at the camera itself";

  game.World().Platform().SetScreenSize(0, 0);
  EXPECT_EQ(camera.Aspect(), 1.0f);
  // The middle of that single pixel, so the ray goes straight ahead to the marker 7 units away.
  const engine::Ray centre = camera.ScreenPointToRay({0.5f, 0.5f});
  ASSERT_TRUE(physics.Raycast(centre).has_value()) << "a zero-size screen reads as one pixel";
  // Restored so that the projections below use a normal screen again.
  game.World().Platform().SetScreenSize(540, 960);

  camera.SetFieldOfView(kNaN);
  EXPECT_EQ(camera.FieldOfView(), 60.0f);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "non-finite field of view"));
  camera.SetFieldOfView(500);
  // A finite value out of range is clamped, while NaN is ignored and the previous 60 stays.
  EXPECT_EQ(camera.FieldOfView(), 179.0f);
  camera.SetNearClip(-4);
  camera.SetFarClip(-8);
  EXPECT_GT(camera.NearClip(), 0.0f);
  // Both were set negative, with far below near; the planes must still come out positive and in
  // order, or the projection would divide by zero or turn round.
  EXPECT_GT(camera.FarClip(), camera.NearClip());
  // A view of no height would divide by zero when projecting, so the result only has to be finite.
  camera.SetOrthographicSize(0);
  camera.SetOrthographic(true);
  const Vec3 projected = camera.WorldToScreenPoint({2, 3, 10});
  EXPECT_TRUE(std::isfinite(projected.x) && std::isfinite(projected.y));
}

}  // namespace
