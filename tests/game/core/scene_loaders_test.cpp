/*
 * Checks the components that take the game from one scene to another: when each asks for its
 * scene, how often, and what its bar shows meanwhile. LoaderGame registers empty target scenes and
 * notes each scene loaded; a test builds its loader on the canvas given by Open, runs a counted
 * number of frames and compares loads, the bar's fill and the log. Frames are counted exactly
 * because several checks turn on a single frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui_canvas.h"
#include "engine/ui_image.h"
#include "game/core/LoadCleaningScene.h"
#include "game/core/LoadMedicalScene.h"
#include "game/core/LoadingScene.h"
#include "game/core/loadingAscync.h"
#include "game/core/mainLoader.h"
#include "game/scenes/SceneKit.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"
#include "tests/support/ui_driver.h"

namespace {

using engine::SceneObject;
using testing_support::TestWorld;
using Names = std::vector<std::string>;

// Counts the lines that equal the text in full, so a longer line that merely contains it is not
// counted.
int LogCount(std::string_view text) {
  int count = 0;
  for (const engine::LogLine& line : engine::DebugLog::Lines()) count += line.text == text;
  return count;
}

// A screen with one loader on it, and empty scenes for the loaders to go to; every
// scene switched in is noted, in order.
class LoaderGame {
 public:
  LoaderGame() {
    engine::SceneDirector& scenes = game.World().Scenes();
    for (const char* name : {"MainScene", "CleaningScene", "Medical scene"})
      scenes.Register(name, -1, [](engine::Scene& scene) { scene.CreateObject("Placeholder"); });
    // The listener holds a pointer to this object, so a LoaderGame has to stay where it was built.
    scenes.loaded.push_back([this](engine::Scene& scene) { loads.push_back(scene.Name()); });
  }

  // Builds the screen around a canvas, loads it and runs the frame that wakes it; the
  // loader starts with the next frame.
  SceneObject& Open(std::function<void(SceneObject&)> build) {
    game.World().Scenes().Register("LoaderScreen", -1, [build](engine::Scene& scene) {
      build(scenekit::Canvas(scene, "LoaderCanvas", 0));
    });
    game.World().Scenes().Load("LoaderScreen");
    game.Frames(1);
    // The list is emptied after the screen's own load, which leaves only what the loaders ask for.
    loads.clear();
    return *game.World().FindObject("LoaderCanvas");
  }

  TestWorld game;
  Names loads;
};

engine::Image& Bar(SceneObject& canvas) {
  return *scenekit::Panel(canvas, "Bar", scenekit::Box::At({0, 0}, {700, 60}), engine::Color::White)
              .GetComponent<engine::Image>();
}

TEST(SceneLoadersTest, MainLoaderLoadsTheSalonOnceInTheFirstFrameAfterItsTime) {
  LoaderGame play;
  engine::Ref<engine::Image> bar;
  SceneObject& screen = play.Open([&](SceneObject& canvas) {
    bar = &Bar(canvas);
    canvas.AddComponent<mainLoader>().loadingBarFill = bar;
  });
  // Kept alive past its own load, a loader that asked again would reload the salon on
  // every frame that follows.
  play.game.World().KeepAcrossLoads(screen);
  play.game.Frames(300);
  // At 60 frames a second, 300 frames are five of the loader's ten seconds, so the bar is half
  // full.
  EXPECT_NEAR(bar->FillAmount(), 0.5f, 1e-3f);
  play.game.Frames(300);  // ten seconds
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
  // A full bar and the load are one frame apart: after 600 frames the bar stands at 1 but nothing
  // is loaded or logged, and frame 601 does both.
  EXPECT_TRUE(play.loads.empty());
  EXPECT_EQ(LogCount("Loading completed!"), 0);
  play.game.Frames(1);
  EXPECT_EQ(play.loads, Names{"MainScene"});
  play.game.Frames(120);
  EXPECT_EQ(play.loads, Names{"MainScene"});
  EXPECT_EQ(LogCount("Loading completed!"), 1);
}

TEST(SceneLoadersTest, LoadingSceneFillsTheSameBarAndGoesNowhere) {
  LoaderGame play;
  engine::Ref<engine::Image> bar;
  play.Open([&](SceneObject& canvas) {
    bar = &Bar(canvas);
    canvas.AddComponent<LoadingScene>().loadingBarFill = bar;
  });
  play.game.Frames(600);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
  EXPECT_EQ(LogCount("Loading completed!"), 0);
  play.game.Frames(5);
  // This loader logs on each frame after the bar is full, five lines for five frames, where
  // mainLoader logs once.
  EXPECT_EQ(LogCount("Loading completed!"), 5);
  EXPECT_TRUE(play.loads.empty());
}

TEST(SceneLoadersTest, AsyncLoadingShowsItsProgressAndAFullBarAtNineTenths) {
  LoaderGame play;
  play.game.World().Scenes().asyncLoadFrames = 10;  // 0.09 of progress a frame
  engine::Ref<engine::Image> bar;
  engine::Ref<loadingAscync> loader;
  play.Open([&](SceneObject& canvas) {
    bar = &Bar(canvas);
    auto& async = canvas.AddComponent<loadingAscync>();
    async.loadingImage = bar;
    async.sceneName = "MainScene";
    loader = &async;
  });
  play.game.Frames(1);
  ASSERT_TRUE(loader->Operation());
  // Held before activation, as the bar is otherwise gone with its scene the moment it fills.
  loader->Operation()->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
  play.game.Frames(5);  // progress 0.45 seen
  // Activation waits at 0.9, so the bar shows progress divided by 0.9: five frames of 0.09 make
  // 0.45, and 0.45 / 0.9 is 0.5.
  EXPECT_NEAR(bar->FillAmount(), 0.5f, 1e-4f);
  // Ten more frames would pass 0.9, but progress stops there while activation is held, which gives
  // 0.9 / 0.9 and a full bar with no scene switched.
  play.game.Frames(10);
  EXPECT_FLOAT_EQ(loader->Operation()->progress, 0.9f);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
  EXPECT_TRUE(play.loads.empty());
  loader->Operation()->allowSceneActivation = true;
  play.game.Frames(3);
  EXPECT_EQ(play.loads, Names{"MainScene"});
}

TEST(SceneLoadersTest, AsyncLoadingOfASceneNotInTheBuildLeavesTheBarEmpty) {
  testing_support::ExpectErrorLines({"Cannot load scene 'Nowhere': no such scene in the build"});
  LoaderGame play;
  engine::Ref<engine::Image> bar;
  play.Open([&](SceneObject& canvas) {
    bar = &Bar(canvas);
    // Emptied beforehand so that any fill found at the end could only have come from the loader.
    bar->SetFillAmount(0.0f);
    auto& async = canvas.AddComponent<loadingAscync>();
    async.loadingImage = bar;
    async.sceneName = "Nowhere";
  });
  play.game.Frames(20);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
  EXPECT_TRUE(play.loads.empty());
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "Nowhere"));
}

// One loader and where it leads. The function add returns the plain Component, which lets a test
// switch the loader off without knowing its type.
struct OwnSceneCase {
  const char* scene;
  const char* method;
  std::function<engine::Component&(SceneObject&)> add;
};

template <class Loader>
engine::Component& Add(SceneObject& object) {
  return object.AddComponent<Loader>();
}

// The handler's name need not match the scene's: \"MedicalScene\" is the method and \"Medical
// scene\", with a space, is the scene.
const OwnSceneCase kOwnScenes[] = {
    {"CleaningScene", "CleaningScene", Add<LoadCleaningScene>},
    {"Medical scene", "MedicalScene", Add<LoadMedicalScene>},
};

TEST(SceneLoadersTest, AnOwnSceneLoaderGoesThereWhenItStartsOrWhenPressed) {
  for (const OwnSceneCase& c : kOwnScenes) {
    LoaderGame started;
    started.Open([&](SceneObject& canvas) { c.add(canvas); });
    // Open has already run the waking frame, so this single frame is the one in which the loader
    // starts and asks for its scene.
    started.game.Frames(1);
    EXPECT_EQ(started.loads, Names{c.scene}) << c.scene;

    // Switched off it never starts, and a button still reaches it by name.
    LoaderGame pressed;
    pressed.Open([&](SceneObject& canvas) {
      c.add(canvas).SetEnabled(false);
      scenekit::Button(canvas, "GoButton", "GO", scenekit::Box::At({0, 0}, {400, 200}), &canvas, c.method);
    });
    // Several frames rather than one, so that a start that was only delayed would also be caught
    // before the button is pressed.
    pressed.game.Frames(5);
    EXPECT_TRUE(pressed.loads.empty()) << c.scene;
    ASSERT_TRUE(testing_support::PressButton(pressed.game, "GoButton"));
    pressed.game.Frames(1);
    EXPECT_EQ(pressed.loads, Names{c.scene}) << c.scene;
  }
}

}  // namespace
