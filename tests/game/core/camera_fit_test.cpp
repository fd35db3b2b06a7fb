#include <gtest/gtest.h>

#include "engine/camera.h"
#include "game/core/CameraFieldOfViewFit.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TestWorld;

// Loads a scene holding the fit (on a main camera when asked) and runs its first frame.
engine::Camera* OpenScene(TestWorld& game, bool withMainCamera) {
  game.World().Scenes().Register("View", -1, [withMainCamera](engine::Scene& scene) {
    engine::SceneObject& view = scene.CreateObject("Main Camera");
    auto& camera = view.AddComponent<engine::Camera>();
    camera.SetFieldOfView(50.0f);
    if (withMainCamera) view.SetTag("MainCamera");
    view.AddComponent<cameraperspective>();
  });
  game.World().Scenes().Load("View");
  game.Frames(2);
  return game.World().FindFirst<engine::Camera>();
}

struct Screen {
  const char* name;
  int width, height;
  float fieldOfView;  // the view from top to bottom that keeps 60 degrees across a square
};

// Worked out by hand from the screens' shapes; one screen after another in one run, as
// a window being resized would be.
const Screen kScreens[] = {
    {"portrait phone", 1080, 1920, 91.49f},
    {"square", 1000, 1000, 60.0f},
    {"landscape", 1920, 1080, 35.98f},
    {"wide landscape, held at the least", 2560, 1080, 30.0f},
    {"very tall", 100, 4000, 175.04f},
    {"a sliver, kept below half a turn", 1, 100000, 179.0f},
    {"portrait again", 540, 960, 91.49f},
};

TEST(CameraFitTest, TheViewAcrossASquareScreenIsKeptOnEveryScreen) {
  TestWorld game;
  game.World().Platform().SetScreenSize(kScreens[0].width, kScreens[0].height);
  engine::Camera* camera = OpenScene(game, true);
  ASSERT_NE(camera, nullptr);
  for (const Screen& screen : kScreens) {
    game.World().Platform().SetScreenSize(screen.width, screen.height);
    game.Frames(1);
    EXPECT_NEAR(camera->FieldOfView(), screen.fieldOfView, 0.01f) << screen.name;
    EXPECT_LT(camera->FieldOfView(), 180.0f) << screen.name;
  }
}

TEST(CameraFitTest, WithoutAMainCameraItSaysSoAndLeavesEveryCameraAlone) {
  testing_support::ExpectErrorLines({"Main camera not found!"});
  TestWorld game;
  engine::Camera* camera = OpenScene(game, false);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "Main camera not found!"));
  // A main camera that turns up later is not taken either: the camera is chosen once.
  camera->Object().SetTag("MainCamera");
  game.Frames(3);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 50.0f);
}

}  // namespace
