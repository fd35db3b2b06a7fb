#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/renderer.h"
#include "engine/ui_canvas.h"
#include "engine/png_file.h"
#include "game/core/GameController.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/FrontHairArt.h"
#include "game/scenes/activities/FrontHairStage.h"
#include "game/scenes/art/CatEyes.h"
#include "tests/support/main_scene_game.h"

// The hair the close-ups leave on the cat, seen through the salon's camera as a player
// sees it: on the head, fitted to it, and hidden by the body where it hangs behind it.
namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

GameController& Game() { return *GameController::instance; }

// The main scene with nothing over it, the salon camera where a case puts it.
struct Salon {
  testing_support::MainSceneGame play{{{"TestActivity"}}};

  Salon() {
    play.Boot();
    // Only the salon itself: no title, no loading card over it.
    for (engine::Canvas* canvas : World().FindAll<engine::Canvas>()) canvas->Object().SetActive(false);
  }
  engine::World& World() { return play.game.World(); }
  engine::Camera& Camera() { return *Game().maincamera->GetComponent<engine::Camera>(); }
  void LookFrom(Vec3 position, Vec3 euler) {
    Game().maincamera->transform.SetLocalPosition(position);
    Game().maincamera->transform.SetLocalEulerAngles(euler);
  }
  std::shared_ptr<engine::Texture> Frame() { return World().Module<engine::Renderer>().Capture(); }
  // Where a point of the world is drawn, in the frame's pixels (rows downwards).
  Vec2 Pixel(Vec3 world) {
    const Vec3 screen = Camera().WorldToScreenPoint(world);
    return {screen.x, static_cast<float>(World().Platform().ScreenHeight()) - screen.y};
  }
};

struct Box {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  bool Empty() const { return right < left; }
  void Add(Vec2 p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
};

// The pixels that differ between two frames.
Box Changed(const engine::Texture& before, const engine::Texture& after) {
  Box box;
  for (int y = 0; y < after.Height(); ++y)
    for (int x = 0; x < after.Width(); ++x)
      if (!(before.GetPixel(x, y) == after.GetPixel(x, y))) box.Add({x + 0.5f, y + 0.5f});
  return box;
}

// The head's outline on the screen: its ball seen across and up through the camera.
Box HeadOnScreen(Salon& salon) {
  const engine::Transform& head = Game().CatBody->FindChild("Head")->transform;
  const engine::Transform& eye = salon.Camera().GetTransform();
  const Vec3 centre = head.Position();
  const Vec3 size = head.LossyScale() * Game().CatBody->FindChild("Head")->GetComponent<engine::SurfaceRenderer>()
                                            ->SharedMesh()->LocalBounds().max.x;
  Box box;
  for (const float side : {-1.0f, 1.0f}) {
    box.Add(salon.Pixel(centre + eye.Right() * (side * size.x)));
    box.Add(salon.Pixel(centre + eye.Up() * (side * size.y)));
  }
  return box;
}

float EyeTopOnScreen(Salon& salon) {
  const SceneObject& eye = *Game().Cat->GetComponent<CatEyes>()->left;
  const float top = eye.GetComponent<engine::SurfaceRenderer>()->SharedMesh()->LocalBounds().max.y;
  return salon.Pixel(eye.transform.TransformPoint({0.0f, top, 0.0f})).y;
}

struct View {
  const char* name;
  Vec3 position;
  Vec3 euler;
};

class KeptFringeTest : public ::testing::TestWithParam<View> {};

TEST_P(KeptFringeTest, TheKeptFringeLiesOnTheHeadAboveTheEyes) {
  Salon salon;
  salon.LookFrom(GetParam().position, GetParam().euler);
  // Kept as the front-hair activities keep theirs: the sleek fringe's plane, put on the
  // holder unturned at its origin, and the holder shown.
  SceneObject& holder = *Game().FrontHairSprite;
  SceneObject& plane = salon.World().ActiveScene().CreateObject("SpritePlane");
  const auto art = art::DrawFrontHairArt(0);
  plane.AddComponent<engine::MeshRenderer>().SetSharedMesh(engine::Mesh::Quad(front_hair::kPlaneSize, front_hair::kPlaneSize));
  plane.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(scenekit::Picture("StraightHairs", art.sleek));
  plane.SetParent(&holder, false);
  holder.SetActive(true);
  salon.play.game.Frames(1);
  const auto withHair = salon.Frame();
  holder.SetActive(false);
  const Box fringe = Changed(*salon.Frame(), *withHair);

  ASSERT_FALSE(fringe.Empty()) << "the fringe shows";
  const Box head = HeadOnScreen(salon);
  const float width = head.right - head.left;
  const float slack = 0.04f * width;
  EXPECT_GE(fringe.left, head.left - slack);
  EXPECT_LE(fringe.right, head.right + slack);
  EXPECT_GE(fringe.top, head.top - slack);
  EXPECT_GT(fringe.right - fringe.left, 0.7f * width) << "the fringe covers the forehead across";
  EXPECT_LE(fringe.bottom, EyeTopOnScreen(salon) + slack) << "the eyes stay clear";
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, KeptFringeTest,
    ::testing::Values(View{"Salon", {10, 23, 77}, {4.97f, -161.787f, 0}}, View{"FinishPicture", {12, 25, 80}, {4.97f, -161.787f, 0}},
                      View{"Straightening", {0.13f, 28.9f, 69.23f}, {16.211f, -180.0f, 0}}),
    [](const ::testing::TestParamInfo<View>& info) { return std::string(info.param.name); });

struct Layer {
  const char* name;
  int slot;  // of the holder's own renderer: the braid, or its see-through colour
};

class KeptBackHairTest : public ::testing::TestWithParam<Layer> {};

bool Differs(const engine::Texture& a, const engine::Texture& b, Vec2 at) {
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  return !(a.GetPixel(x, y) == b.GetPixel(x, y));
}

TEST_P(KeptBackHairTest, BackHairHangsBehindTheCatAndShowsOnItsBackOnceItTurns) {
  Salon salon;
  SceneObject& holder = *Game().BackHairSprite;
  auto& worn = *holder.GetComponent<engine::SurfaceRenderer>();
  auto look = GetParam().slot == 0 ? scenekit::Picture("Braid", engine::Texture::Solid(8, 8, engine::Color::Magenta))
                                   : scenekit::Plain("BraidColour", engine::Color::Magenta.WithAlpha(0.7f));
  worn.SetSharedMaterial(GetParam().slot, look);
  worn.SetEnabled(true);
  const Vec3 torso = Game().CatBody->FindChild("Torso")->transform.Position();
  const Vec3 head = Game().CatBody->FindChild("Head")->transform.Position();
  // Points of the hair plane beside the body, either side.
  const Vec3 left = holder.transform.TransformPoint({-3.5f, -2.0f, 0.0f});
  const Vec3 right = holder.transform.TransformPoint({3.5f, -2.0f, 0.0f});

  const auto bare = salon.Frame();
  holder.SetActive(true);
  const auto dressed = salon.Frame();
  EXPECT_FALSE(Differs(*bare, *dressed, salon.Pixel(torso))) << "the body hides the hair behind it";
  EXPECT_FALSE(Differs(*bare, *dressed, salon.Pixel(head))) << "and so does the head";
  EXPECT_TRUE(Differs(*bare, *dressed, salon.Pixel(left)) || Differs(*bare, *dressed, salon.Pixel(right)))
      << "the hair shows past the body's sides";

  // As the back-hair activities leave it: turned with its back to the salon's camera.
  Game().Cat->transform.SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  holder.SetActive(false);
  const auto turned = salon.Frame();
  holder.SetActive(true);
  EXPECT_TRUE(Differs(*turned, *salon.Frame(), salon.Pixel(torso))) << "the hair hangs down its back";
}

INSTANTIATE_TEST_SUITE_P(Layers, KeptBackHairTest,
                         ::testing::Values(Layer{"Braid", 0}, Layer{"SeeThroughColour", 1}),
                         [](const ::testing::TestParamInfo<Layer>& info) { return std::string(info.param.name); });

}  // namespace
