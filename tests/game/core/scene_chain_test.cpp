/*
 * Runs whole scene changes in a simulated game and checks where the player ends up and when. The
 * entrance test samples the screen frame by frame and compares the changes with a timetable. The
 * two tests on leaving the salon go to another scene and back, and look at whether the level moved
 * on: it does after an activity's own scene and does not after the pet room. The last test starts
 * at the game's first scene and goes through consent and an ad to the salon's title, recording
 * each scene loaded on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/ui_canvas.h"
#include "game/activities/grooming/SoapBathLinks.h"
#include "game/core/EntranceSceneController.h"
#include "game/core/LevelManager.h"
#include "game/core/LoadCleaningScene.h"
#include "game/core/OwnSceneInterface.h"
#include "game/core/UIManager.h"
#include "game/scenes/CleaningScene.h"
#include "game/scenes/EntranceScene.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/VirtualPetScene.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"
#include "tests/support/main_scene_game.h"

namespace {

using engine::SceneObject;
using testing_support::MainSceneGame;
using testing_support::TestWorld;
using Names = std::vector<std::string>;

bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

TEST(SceneChainTest, TheEntranceShowsItsTitleTheCatsMovesInOrderThenTheLoadingBar) {
  TestWorld game;
  engine::World& world = game.World();
  RegisterEntranceScene(world, scene_index::kEntranceScene);
  world.Scenes().Register("MainScene", scene_index::kMainScene, [](engine::Scene& s) { s.CreateObject("Salon"); });
  world.Scenes().Load(scene_index::kEntranceScene);
  game.Frames(1);
  ASSERT_EQ(world.ActiveScene().Name(), kEntranceSceneName);

  EntranceSceneController* show = world.FindFirst<EntranceSceneController>(true);
  ASSERT_NE(show, nullptr);
  const engine::Ref<SceneObject> title = world.FindObject("IntroScreen");
  // The controller sits on a child of the stage, so its parent is what tells whether the cat is on
  // screen.
  const engine::Ref<SceneObject> stage = show->Object().Parent();
  const engine::Ref<SceneObject> loading = show->loadingScreen;
  const engine::Ref<engine::Animator> moves = show->mainCharacterAnimator;
  // Gives one word for what is on screen now. The scene's name is checked first, because the
  // title, stage and loading objects belong to the entrance and mean nothing once another scene is
  // active.
  auto showing = [&]() -> std::string {
    if (world.ActiveScene().Name() != kEntranceSceneName) return world.ActiveScene().Name();
    if (Shown(title)) return "title";
    if (Shown(stage)) return moves->CurrentStateName();
    if (Shown(loading)) return "loading";
    return "nothing";
  };

  struct Beat {
    std::string what;
    double at;
  };
  // Only changes are kept: a state that lasts sixty frames makes one beat, stamped with the time
  // of the first frame that showed it. The 30 second limit ends the loop if the salon never comes.
  std::vector<Beat> beats{{showing(), 0.0}};
  const double start = world.Time().time;
  while (beats.back().what != "MainScene" && world.Time().time - start < 30.0) {
    game.Frames(1);
    if (showing() != beats.back().what) beats.push_back({showing(), world.Time().time - start});
  }
  // Times are seconds from the first frame. The title lasts 1.5, the moves run from 1.5 to 8.5,
  // and the loading bar takes the ten seconds up to 18.5; a \"nothing\" between two beats would
  // make the count differ.
  const std::vector<Beat> expected = {{"title", 0.0},   {"Idle", 1.5},         {"Walk", 2.5},
                                      {"Jump", 4.5},    {"Turn and sit", 5.5}, {"Sad Talking", 6.5},
                                      {"loading", 8.5}, {"MainScene", 18.5}};
  ASSERT_EQ(beats.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(beats[i].what, expected[i].what) << i;
    EXPECT_NEAR(beats[i].at, expected[i].at, 0.05) << expected[i].what;
  }
}

// An activity that goes to a scene of its own when its button is pressed; its loader is
// switched off so that it never goes there just by being spawned.
template <class Loader>
void RegisterVisit(engine::World& world, const char* method) {
  world.Templates().Register("Visit", [method](SceneObject& root) {
    root.AddComponent<Loader>().SetEnabled(false);
    SceneObject& canvas = root.CreateChild("VisitCanvas");
    canvas.AddComponent<engine::Canvas>().SetSortOrder(5);
    scenekit::Button(canvas, "GoButton", "GO", scenekit::Box::At({300, -700}, {300, 150}), &root, method);
  });
}

// One scene that an activity can visit: its name, the functions that register the scene and the
// visiting activity, and the handler the button calls by name. The plain function pointers let a
// table row name an instance of RegisterVisit.
struct VisitCase {
  const char* scene;
  void (*registerScene)(engine::World&, int);
  void (*registerVisit)(engine::World&, const char*);
  const char* method;
};

TEST(SceneChainTest, ComingBackFromASceneOfItsOwnGoesOnWithTheNextActivity) {
  const VisitCase cases[] = {
      {"CleaningScene", RegisterCleaningScene, RegisterVisit<LoadCleaningScene>, "CleaningScene"},
  };
  for (const VisitCase& c : cases) {
    MainSceneGame play({std::vector<std::string>{"Visit", "TestActivity"}});
    engine::World& world = play.game.World();
    // Both registrations come before Boot, since the level names the Visit template as its first
    // activity and has to find it when it spawns.
    c.registerScene(world, -1);
    c.registerVisit(world, c.method);
    play.Boot();
    ASSERT_TRUE(play.game.Runner().RunUntil([&] { return world.FindObject("GoButton") != nullptr; }, 5.0));
    ASSERT_TRUE(play.Press("GoButton"));
    play.game.Frames(1);
    ASSERT_EQ(world.ActiveScene().Name(), c.scene);
    // The visited scene opens under its own loading overlay, which is up after one frame and gone
    // after 1.1 seconds.
    EXPECT_TRUE(Shown(CleaningUiLink::live->InGameLoading)) << c.scene;
    play.game.Seconds(1.1);
    EXPECT_FALSE(Shown(CleaningUiLink::live->InGameLoading)) << c.scene;

    // The bath hands back the way its Done does, once the bubbles are gone.
    LevelManager::Instance->isNewSceneLoaded = true;
    world.Scenes().Load("MainScene");
    play.game.Frames(2);
    ASSERT_EQ(world.ActiveScene().Name(), "MainScene");
    EXPECT_FALSE(LevelManager::Instance->isNewSceneLoaded) << "the salon's start takes the flag";
    // Coming back must go straight on with the level, so the title stays hidden.
    EXPECT_FALSE(Shown(UIManager::instance->TitlePanel)) << c.scene;
    play.game.Seconds(2.1);
    // The move to the next activity comes in two steps: the index goes from 0 to 1 within 2.1
    // seconds, and the started event and the spawned TestActivity are looked for 1.1 seconds
    // later.
    EXPECT_EQ(LevelManager::Instance->CurrentActivityNum, 1) << c.scene;
    play.game.Seconds(1.1);
    EXPECT_TRUE(play.HasEvent("D_0_A_1_Started")) << c.scene;
    ASSERT_TRUE(LevelManager::Instance->currentactivity) << c.scene;
    EXPECT_EQ(LevelManager::Instance->currentactivity->Name(), "TestActivity(Clone)");
    EXPECT_EQ(world.ActiveScene().Name(), "MainScene") << "the visit spawned again stays in the salon";
  }
}

TEST(SceneChainTest, ThePetRoomGoesBackToTheSalonWithoutMovingTheLevelOn) {
  // Two activities give the level somewhere to go, so an index that wrongly moved on would show as
  // 1.
  MainSceneGame play({std::vector<std::string>{"TestActivity", "TestActivity"}});
  engine::World& world = play.game.World();
  RegisterVirtualPetScene(world, -1);
  play.game.Settings().SetInt("HomeButtonState", 1);
  play.Boot();
  UIManager::instance->Object().Send("LoadVirtualPetScene");
  play.game.Frames(1);
  ASSERT_EQ(world.ActiveScene().Name(), "VIrtual Pet");
  play.game.Seconds(1.1);
  ASSERT_TRUE(play.Press("HomeButton"));
  play.game.Frames(1);
  ASSERT_EQ(world.ActiveScene().Name(), "MainScene");
  // Longer than the 3.2 seconds the test above allows for the next activity to start, so a late
  // move would be seen here too.
  play.game.Seconds(3.5);
  EXPECT_EQ(LevelManager::Instance->CurrentActivityNum, 0);
  EXPECT_FALSE(play.HasEvent("D_0_A_1_Started"));
}

// The services keep what they learnt in statics, as they would for a whole launch.
struct FreshLaunch {
  // The statics are cleared at both ends: at the start so that nothing learnt by an earlier test
  // counts, and at the end so that nothing from this launch reaches a later one.
  FreshLaunch() { Reset(); }
  ~FreshLaunch() { Reset(); }
  static void Reset() {
    AnalyticsManager::ResetForLaunch();
    RemoteConfigManager::ResetForLaunch();
  }
};

TEST(SceneChainTest, TheGameGoesFromItsFirstSceneThroughTheEntranceToTheSalonsTitle) {
  // Declared before the game and so destroyed after it, which means the last reset runs when the
  // world is already gone.
  FreshLaunch launch;
  TestWorld game;
  engine::World& world = game.World();
  Names scenes;
  // The listener is added before the first load, or ServicesScene would be missing from the list.
  world.Scenes().loaded.push_back([&](engine::Scene& scene) { scenes.push_back(scene.Name()); });
  RegisterGameScenes(world);
  game.Settings().SetInt("HomeButtonState", 1);  // the title waits for play
  world.Scenes().Load(FirstSceneName());
  ASSERT_TRUE(game.Runner().RunUntil([&] { return world.FindObject("ContinueButton") != nullptr; }, 5.0));
  ASSERT_TRUE(testing_support::AnswerConsent(game, 7));
  // Ads start with the consent, and the first app-open ad comes up over the way in.
  ASSERT_TRUE(testing_support::CloseTheAd(game));
  ASSERT_TRUE(game.Runner().RunUntil([&] { return world.ActiveScene().Name() == "MainScene"; }, 60.0));
  // An exact list, so a scene loaded twice or an extra one in between fails as well as a wrong
  // order.
  EXPECT_EQ(scenes, (Names{"ServicesScene", kEntranceSceneName, "MainScene"}));
  EXPECT_EQ(world.ActiveScene().BuildIndex(), scene_index::kMainScene);
  ASSERT_TRUE(game.Runner().RunUntil([] { return Shown(UIManager::instance->PlayButton); }, 5.0));
  EXPECT_TRUE(Shown(UIManager::instance->TitlePanel));
  EXPECT_TRUE(Shown(UIManager::instance->Dialogue));
  ASSERT_TRUE(testing_support::PressButton(game, "PlayButton"));
  EXPECT_TRUE(Shown(UIManager::instance->GamePlayPanel));
}

}  // namespace
