/*
 * Checks that a tap starts a ripple on the one object it meets, from the point where it meets it,
 * and that the object then takes no more taps. The fixture stands two ripple objects before a
 * camera, each with its own material and collider, and runs one frame so that they start. A ripple
 * moves the earlier texture into the base slot and the new one into the ripple slot, so the tests
 * read those slots together with previousColor, which carries the texture from one ripple to the
 * next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/debug_log.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "game/activities/makeover/InteractiveRippleController.h"
#include "game/activities/makeover/RippleSurface.h"
#include "tests/support/test_world.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using TexturePtr = std::shared_ptr<engine::Texture>;

// The checks compare textures by pointer and not by pixels; the colours and names only help to
// tell them apart.
TexturePtr Solid(const Color& colour, const char* name) { return engine::Texture::Solid(16, 16, colour, name); }

// Two ripple objects side by side, each with its own collider, seen by a camera in front.
class InteractiveRippleTest : public ::testing::Test {
 protected:
  InteractiveRippleTest() {
    game.World().Platform().SetScreenSize(400, 400);
    SceneObject& eye = game.World().CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform.SetPosition({0, 0, -10});
    camera = &eye.AddComponent<engine::Camera>();
    left = &Object("Left", {-3.0f, 0.0f, 0.0f});
    right = &Object("Right", {3.0f, 0.0f, 0.0f});
    // The controllers read their starting texture when they first run, so this frame must pass
    // before a test looks at previousColor.
    game.Frames(1);
  }

  InteractiveRippleController& Object(const char* name, Vec3 at) {
    SceneObject& object = game.World().CreateObject(name);
    object.transform.SetPosition(at);
    auto& surface = object.AddComponent<engine::MeshRenderer>();
    surface.SetSharedMesh(engine::Mesh::Quad(2.0f, 2.0f));
    auto& ripple = object.AddComponent<InteractiveRippleController>();
    ripple.material = RippleSurface::MakeMaterial(std::string(name) + " ripple");
    // Red is the texture the object starts with, and blue, set on the controller below, is what
    // its first ripple brings in.
    ripple.material->SetTexture(RippleSurface::kRippleColor, red);
    ripple.rippleColor = blue;
    surface.SetSharedMaterial(ripple.material);
    object.AddComponent<RippleSurface>();
    // The box is 0.2 deep around z 0, which puts its front face, the one towards the camera, at z
    // -0.1.
    object.AddComponent<engine::BoxCollider>().SetSize({2.0f, 2.0f, 0.2f});
    return ripple;
  }
  Vec2 OnScreen(Vec3 world) const { return Vec2(camera->WorldToScreenPoint(world)); }
  static engine::BoxCollider& ColliderOf(const InteractiveRippleController& ripple) {
    return *ripple.GetComponent<engine::BoxCollider>();
  }

  testing_support::TestWorld game;
  engine::Camera* camera = nullptr;
  // Initialized before the constructor's body runs, which matters because Object already uses both
  // textures there.
  TexturePtr red = Solid(Color::Red, "red"), blue = Solid(Color::Blue, "blue");
  InteractiveRippleController* left = nullptr;
  InteractiveRippleController* right = nullptr;
};

TEST_F(InteractiveRippleTest, ATapRipplesOnlyTheObjectItMeetsFromThePointItMeetsOnce) {
  EXPECT_EQ(right->previousColor, red) << "it starts in the texture its material shows";
  EXPECT_EQ(right->material->GetTexture(RippleSurface::kBaseColor), red);
  // The object made first steps first, so a tap on the later one shows whether the first
  // takes a hit on another object for its own.
  const Vec3 point{3.5f, 0.5f, 0.0f};
  // The point lies inside the right box, which spans x 2 to 4 and y -1 to 1, but off its middle,
  // so a ripple started from the object's centre would fail the checks.
  game.Tap(OnScreen(point));
  game.Frames(1);
  const engine::Material& ripple = *right->material;
  EXPECT_EQ(ripple.GetTexture(RippleSurface::kBaseColor), red);
  EXPECT_EQ(ripple.GetTexture(RippleSurface::kRippleColor), blue);
  const engine::Vec4 centre = ripple.GetVector(RippleSurface::kRippleCenter);
  // The straight line from the eye at z -10 to the point crosses the front face after 99 % of its
  // length, at x 3.465 and y 0.495. The tolerance of 0.05 takes in that shift.
  EXPECT_NEAR(centre.x, point.x, 0.05f);
  EXPECT_NEAR(centre.y, point.y, 0.05f);
  EXPECT_NEAR(centre.z, -0.1f, 0.05f) << "on the front of the collider";
  EXPECT_EQ(centre.w, 0.0f);
  EXPECT_EQ(right->previousColor, blue) << "the next ripple starts from this one's texture";
  EXPECT_FALSE(ColliderOf(*right).Enabled());
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Info, "hakunamata"));

  EXPECT_EQ(left->material->GetTexture(RippleSurface::kRippleColor), red) << "the other object is untouched";
  EXPECT_TRUE(ColliderOf(*left).Enabled());

  // The tapped object is done; a second tap there ripples nothing.
  right->rippleColor = Solid(Color::Green, "green");
  // The controller now holds green, so a second ripple would show in the ripple slot; with blue
  // left in place it would go unnoticed.
  game.Tap(OnScreen(point));
  game.Frames(1);
  EXPECT_EQ(ripple.GetTexture(RippleSurface::kRippleColor), blue);
}

TEST_F(InteractiveRippleTest, WithoutAStartingTextureBothPicturesAreCleared) {
  InteractiveRippleController& bare = Object("Bare", {0.0f, 4.0f, 0.0f});
  // The base slot is filled on purpose: only then does finding it empty show that the start
  // cleared it.
  bare.material->SetTexture(RippleSurface::kRippleColor, nullptr);
  bare.material->SetTexture(RippleSurface::kBaseColor, red);
  // This object was made after the fixture's own frame, so it needs one more to start.
  game.Frames(1);
  EXPECT_FALSE(bare.material->GetTexture(RippleSurface::kBaseColor));
  EXPECT_FALSE(bare.material->GetTexture(RippleSurface::kRippleColor));
  EXPECT_FALSE(bare.previousColor);
}

}  // namespace
