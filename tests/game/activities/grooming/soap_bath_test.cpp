#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/world.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/CleaningScene.h"
#include "game/scenes/activities/SoapBathTemplate.h"
#include "tests/support/main_scene_game.h"

namespace {

using engine::SceneObject;
using testing_support::MainSceneGame;

bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// A level that goes through the bath, counting the scene loads as they happen.
struct BathLevel {
  explicit BathLevel(std::vector<std::string> activities) : play({activities}) {
    engine::World& world = play.game.World();
    RegisterLoadCleaningSceneTemplate(world);
    RegisterCleaningScene(world, -1);
    world.Scenes().loaded.push_back([this](engine::Scene& scene) { loads.push_back(scene.Name()); });
  }

  int Loads(const std::string& scene) const { return static_cast<int>(std::count(loads.begin(), loads.end(), scene)); }
  std::string Current() const {
    const SceneObject* current = LevelManager::Instance ? LevelManager::Instance->currentactivity.Get() : nullptr;
    return current ? current->Name() : std::string();
  }
  bool InBath() { return play.game.World().ActiveScene().Name() == "CleaningScene"; }
  // Finishes the bath the way its scene hands back to the salon.
  void FinishBath() {
    ASSERT_TRUE(play.game.Runner().RunUntil([&] { return InBath(); }, 5.0));
    play.game.Frames(2);
    LevelManager::Instance->isNewSceneLoaded = true;
    play.game.World().Scenes().Load("MainScene");
    play.game.Frames(1);
  }
  bool Ticked(int item) const { return UIManager::instance->ActivityCount->Child(item)->Child(0)->Child(0)->ActiveSelf(); }
  bool Highlighted(int item) const { return UIManager::instance->ActivityCount->Child(item)->Child(0)->ActiveSelf(); }

  MainSceneGame play;
  std::vector<std::string> loads;
};

// Back from the bath, the level goes on with its next activity: the bath spawned again
// with the salon stays there and is passed by, and the strip shows the bath done.
TEST(SoapBathTest, TheReturnGoesOnWithTheNextActivityAndTheStripShowsTheBathDone) {
  BathLevel level({"LoadCleaningScene", "TestActivity"});
  level.play.Boot();
  level.FinishBath();
  ASSERT_TRUE(level.play.game.Runner().RunUntil([&] { return level.Current() == "TestActivity(Clone)"; }, 6.0));
  level.play.game.Seconds(3.0);
  EXPECT_EQ(level.Loads("CleaningScene"), 1) << "the bath is entered once";
  EXPECT_FALSE(level.InBath());
  EXPECT_EQ(LevelManager::Instance->CurrentActivityNum, 1);
  EXPECT_TRUE(level.Ticked(0));
  EXPECT_TRUE(level.Highlighted(1));
  EXPECT_FALSE(level.Ticked(1));

  ASSERT_TRUE(level.play.Press("TestDoneButton"));
  level.play.game.Frames(1);
  EXPECT_TRUE(level.Ticked(1)) << "the next end ticks the activity that was played";
}

TEST(SoapBathTest, ABathThatEndsItsLevelLeadsToTheFinishPanel) {
  BathLevel level({"TestActivity", "LoadCleaningScene"});
  level.play.Boot();
  ASSERT_TRUE(level.play.game.Runner().RunUntil([&] { return level.Current() == "TestActivity(Clone)"; }, 3.0));
  ASSERT_TRUE(level.play.Press("TestDoneButton"));
  level.FinishBath();
  ASSERT_TRUE(level.play.game.Runner().RunUntil([] { return Shown(UIManager::instance->finishPanel); }, 20.0));
  EXPECT_EQ(level.Loads("CleaningScene"), 1);
  EXPECT_EQ(level.play.StoredInt("Level"), 0);
  EXPECT_EQ(level.play.StoredInt("Day"), 1);
}

// Going home from the bath and playing again enters the bath again: only a finished bath
// is passed by.
TEST(SoapBathTest, HomeFromTheBathAndPlayAgainEntersTheBathAgain) {
  BathLevel level({"LoadCleaningScene", "TestActivity"});
  level.play.Boot();
  ASSERT_TRUE(level.play.game.Runner().RunUntil([&] { return level.InBath(); }, 5.0));
  level.play.game.Settings().SetInt("HomeButtonState", 1);
  level.play.game.World().Scenes().Load("MainScene");
  ASSERT_TRUE(level.play.game.Runner().RunUntil([] { return Shown(UIManager::instance->PlayButton); }, 10.0));
  ASSERT_TRUE(level.play.Press("PlayButton"));
  ASSERT_TRUE(level.play.game.Runner().RunUntil([&] { return level.InBath(); }, 5.0));
  EXPECT_EQ(level.Loads("CleaningScene"), 2);
}

}  // namespace
