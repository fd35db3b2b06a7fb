/*
 * Captures one moment twice, with solids in scene order and then nearest first, and counts the
 * pixels that differ. One test views a cat alone on a bare stage from three places, and the other
 * plays the real scenes from the start to the first eye painting. Both demand a count of zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/consent_player.h"
#include "app/autoplay/scripted_finger.h"
#include "engine/camera.h"
#include "engine/renderer.h"
#include "game/activities/makeover/EyePaintingLayer1.h"
#include "game/core/UIManager.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/art/CatModel.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/StageLight.h"
#include "tests/support/test_world.h"

// Solid surfaces are drawn nearest first only to spare the shading of hidden pixels: the
// game's frames must come out exactly as the scene's own order draws them.
namespace {

using testing_support::TestWorld;

// How many pixels of the frame drawn nearest first differ from the one drawn in the
// scene's order.
int PixelsChangedByTheOrder(engine::World& world) {
  // No frame runs between the two captures, so nothing has moved and a difference can only come
  // from the order. The renderer is left drawing nearest first.
  engine::Renderer& renderer = world.Module<engine::Renderer>();
  renderer.SetSolidOrder(engine::SolidOrder::Scene);
  const auto inSceneOrder = renderer.Capture();
  renderer.SetSolidOrder(engine::SolidOrder::NearToFar);
  const auto nearestFirst = renderer.Capture();
  int changed = 0;
  // A pixel adds 1 however many of its channels differ. Both captures must have the same size,
  // since one index walks them both.
  for (size_t i = 0; i < inSceneOrder->Data().size(); ++i) changed += inSceneOrder->Data()[i] != nearestFirst->Data()[i];
  return changed;
}

TEST(DrawOrderTest, TheCatLooksTheSameDrawnNearestFirstFromAfarAndCloseUp) {
  TestWorld game;
  game.World().Platform().SetScreenSize(270, 480);
  engine::SceneObject& root = game.World().ActiveScene().CreateObject("Stage");
  const art::CatMaterials looks = art::MakeCatMaterials();
  art::BuildCat(root, looks);
  art::WearFur(looks, 0);
  engine::SceneObject& eye = game.World().ActiveScene().CreateObject("Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<engine::Camera>().SetClearColor(art::palette::Blush);
  art::LightFromTheCamera(game.World(), {0, 0, 1});
  struct View {
    engine::Vec3 at, euler;
  };
  // The views are far in front, close in front, and from the side looking down, so different parts
  // of the cat hide one another in each.
  for (const View& view : {View{{0, 6, -24}, {4, 0, 0}}, View{{0, 8.6f, -9}, {0, 0, 0}}, View{{7, 9, -6}, {20, -50, 0}}}) {
    eye.transform.SetPosition(view.at);
    eye.transform.SetEulerAngles(view.euler);
    // A frame runs after the camera is placed and before anything is captured.
    game.Frames(1);
    EXPECT_EQ(PixelsChangedByTheOrder(game.World()), 0) << "seen from " << view.at.x << ", " << view.at.y << ", " << view.at.z;
  }
}

TEST(DrawOrderTest, TheConsentOverTheSalonAndTheFirstEyePaintingLookTheSameDrawnNearestFirst) {
  TestWorld game;
  game.World().Platform().SetScreenSize(270, 480);
  RegisterGameScenes(game.World());
  game.World().Scenes().Load(FirstSceneName());
  ScriptedFinger finger(game.World(), game.Runner());
  engine::World& world = game.World();
  // Both conditions matter: the interface is needed as well as the scene's name. The long limit
  // covers the scenes that come before the salon.
  ASSERT_TRUE(finger.WaitFor([&] { return world.ActiveScene().Name() == "MainScene" && UIManager::instance; }, 60.0));
  finger.Seconds(3.0);
  EXPECT_EQ(PixelsChangedByTheOrder(game.World()), 0) << "on the title, asked for consent";

  const ConsentPlayer consent(20);
  // The question must be on the screen before it can be answered, and the eye painting is awaited
  // only once it has been.
  ASSERT_TRUE(consent.IsAsked());
  ASSERT_EQ(consent.Answer(finger), 20);
  ASSERT_TRUE(finger.WaitFor([] { return static_cast<bool>(EyePaintingLayer1::instance); }, 30.0));
  finger.Seconds(3.0);
  EXPECT_EQ(PixelsChangedByTheOrder(game.World()), 0) << "as the eye painting begins";
}

}  // namespace
