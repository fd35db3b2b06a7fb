/*
 * Plays the whole way from the salon to the vet and back, with the real visit, and checks what the
 * salon does afterwards. SalonWithAVisit registers the scenes and records every load; a test then
 * boots the salon, calls GoToTheVet, and leaves by the Done or the Home button, after Cure where
 * the visit is to be finished. The scene change replaces the salon, so progress is followed
 * through stored settings and the managers' static instances, which are looked up afresh after
 * each change.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio.h"
#include "engine/settings_store.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/medical/MedicalVisit.h"
#include "game/medical/MedicineSceneController.h"
#include "game/medical/UIManangerMedicine.h"
#include "game/medical/VisitGestures.h"
#include "game/scenes/MedicalScene.h"
#include "game/scenes/activities/MedicalVisitTemplate.h"
#include "game/services/RemoteConfigController.h"
#include "game/services/ads/AdsManager.h"
#include "tests/game/medical/visit_rig.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/scripted_ads.h"

namespace {

using engine::SceneObject;
using medical_testing::TestHand;
using testing_support::MainSceneGame;

bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// The salon with a medical level (the visit, then a test activity), the real visit and
// the real vet's scene, every scene load counted by name.
struct SalonWithAVisit {
  // Makes a level whose first activity is the visit and whose second is a plain test activity, so
  // there is something to go on to after the vet.
  explicit SalonWithAVisit(int days = 30) : play({std::vector<std::string>{"MedicalScene", "TestActivity"}}, days) {
    engine::World& world = play.game.World();
    RegisterMedicalVisitTemplate(world);
    RegisterMedicalScene(world, 4);
    // The callback keeps a pointer to this object, so the object must stay where it was built
    // while scenes can load.
    world.Scenes().loaded.push_back([this](engine::Scene& scene) { loads.push_back(scene.Name()); });
  }

  engine::World& World() { return play.game.World(); }
  int Loads(const std::string& scene) const { return static_cast<int>(std::count(loads.begin(), loads.end(), scene)); }

  // From the salon's start to the vet: the Go button shows 2 s after the visit spawns.
  void GoToTheVet() {
    // The visit does not exist in the first frames, so its instance is tested before its button is
    // read.
    ASSERT_TRUE(play.game.Runner().RunUntil(
        [] { return MedicalVisit::instance && Shown(MedicalVisit::instance->goButton); }, 5.0));
    ASSERT_TRUE(play.Press("GoButton"));
    // The scene change has taken effect after this one frame; the time after it brings the boards
    // in.
    play.game.Frames(1);
    ASSERT_EQ(World().ActiveScene().Name(), "Medical scene");
    play.game.Seconds(1.1);
  }

  void Cure() {
    MedicineSceneController& visit = *MedicineSceneController::instance;
    for (size_t i = 0; i < visit.tempTreatmentList.size(); ++i) {
      // Waiting comes before each treatment, not after it, because canSelect stays false once the
      // last one is done. The 16 s limit outlasts the thermometer's 12 s.
      ASSERT_TRUE(play.game.Runner().RunUntil([&] { return visit.canSelect; }, 16.0)) << i;
      // A tool can be taken before the boards have settled; the extra second lets them arrive, so
      // the gesture finds the tool at rest.
      play.game.Seconds(1.0);
      auto* tool = visit.tempTreatmentList[i].treatmentTool->GetComponent<TreatmentToolController>();
      ASSERT_TRUE(visit_gestures::Treat(hand, *tool)) << i;
    }
    // The Done button marks the end of the last treatment, which the loop above does not wait out.
    ASSERT_TRUE(play.game.Runner().RunUntil([] { return Shown(UIManangerMedicine::instance->doneButton); }, 16.0));
  }

  MainSceneGame play;
  TestHand hand{play.game};
  std::vector<std::string> loads;
};

TEST(VisitRoundTripTest, CuredAndDoneTheSalonGoesOnWithTheNextActivityAndTheNextVisitTreatsTheNextDisease) {
  SalonWithAVisit salon;
  salon.play.Boot();
  salon.GoToTheVet();
  EXPECT_EQ(MedicineSceneController::instance->diseaseList[0].name, "Fever");
  salon.Cure();
  ASSERT_TRUE(salon.play.Press("DoneButton"));
  // Done leaves after a second: still at the vet's at 0.9 s, back in the salon at 1.1 s.
  salon.play.game.Seconds(0.9);
  EXPECT_EQ(salon.World().ActiveScene().Name(), "Medical scene");
  salon.play.game.Seconds(0.2);
  ASSERT_EQ(salon.World().ActiveScene().Name(), "MainScene");
  // The player returns into the running level, not to the title.
  EXPECT_FALSE(Shown(UIManager::instance->TitlePanel));
  // The visit is spawned once more and goes before its Go button could show.
  ASSERT_TRUE(salon.play.game.Runner().RunUntil([] { return LevelManager::Instance->CurrentActivityNum == 1; }, 5.0));
  salon.play.game.Seconds(1.1);
  ASSERT_TRUE(LevelManager::Instance->currentactivity);
  EXPECT_EQ(LevelManager::Instance->currentactivity->Name(), "TestActivity(Clone)");
  // The visit is spawned again on return, and if it opened the vet's scene once more this count
  // would be 2.
  EXPECT_EQ(salon.Loads("Medical scene"), 1) << "the way back never sends the player in again";
  EXPECT_FALSE(salon.play.HasEvent("D_0_A_0_Completed")) << "the visit reports no completion of its own";

  // Finishing the level counts the disease as treated; the next visit treats the cough.
  testing_support::TestActivity::instance->Object().Send("Done");
  // The stored disease moves from 0 to 1 only after the level is finished, not when the cat is
  // cured, so the wait starts at the activity's end.
  ASSERT_TRUE(salon.play.game.Runner().RunUntil([&] { return salon.play.StoredInt("CurrentDisease") == 1; }, 10.0));
  // Sets the day back to its first level, the one with the visit, before the salon is loaded
  // again.
  salon.play.game.Settings().SetInt("Level", 0);
  salon.play.game.World().Scenes().Load("MainScene");
  salon.play.game.Frames(2);
  salon.GoToTheVet();
  EXPECT_EQ(MedicineSceneController::instance->currentDisease, 1);
  EXPECT_EQ(MedicineSceneController::instance->tempTreatmentList.front().name, "Check HeartBeat");
}

// The first two fields are the setup and the last is the expected result.
struct AdCase {
  bool nextButtonOnly;
  bool loaded;
  bool shown;
};

TEST(VisitRoundTripTest, DoneShowsALoadedInterstitialUnlessTheSwitchKeepsThemForTheNextButtons) {
  // All four combinations: an interstitial appears just when one is loaded and the switch is off.
  const AdCase cases[] = {{false, true, true}, {false, false, false}, {true, true, false}, {true, false, false}};
  for (const AdCase& c : cases) {
    SalonWithAVisit salon;
    // The cough's treatments are the quickest to play.
    salon.play.game.Settings().SetInt("CurrentDisease", 1);
    salon.play.Boot();
    auto ads = testing_support::ScriptedAds::Install();
    ads->interstitialReady = c.loaded;
    // Set after Boot, when the controller's instance exists, and before the salon is left.
    RemoteConfigController::Instance->adOnNextButton = c.nextButtonOnly;
    salon.play.game.Frames(1);
    // What the salon held when it was left is what the vet's Done goes by.
    salon.GoToTheVet();
    salon.Cure();
    ASSERT_TRUE(salon.play.Press("DoneButton"));
    // Checked straight after the press, before the second that leads back to the salon has been
    // run.
    EXPECT_EQ(ads->shown.size(), c.shown ? 1u : 0u) << c.nextButtonOnly << c.loaded;
    // The way back must work in all four cases, with or without an advertisement.
    salon.play.game.Seconds(1.1);
    EXPECT_EQ(salon.World().ActiveScene().Name(), "MainScene");
  }
}

TEST(VisitRoundTripTest, HomeGoesBackIntoTheLevelWithTimeRunningAndTheEarsOpen) {
  SalonWithAVisit salon;
  salon.play.Boot();
  salon.GoToTheVet();
  ASSERT_TRUE(salon.play.Press("HomeButton"));
  // Home changes the scene without the one-second delay that Done has.
  ASSERT_EQ(salon.World().ActiveScene().Name(), "MainScene");
  // Time scale and audio pause belong to the world, not to a scene, so a paused state would follow
  // the player into the salon.
  EXPECT_FLOAT_EQ(salon.World().Time().timeScale, 1.0f);
  EXPECT_FALSE(salon.World().Module<engine::AudioMixer>().IsPaused());
  salon.play.game.Seconds(1.1);
  ASSERT_TRUE(LevelManager::Instance->currentactivity);
  // Leaving early finishes nothing: the same visit is spawned again and the activity number stays
  // 0.
  EXPECT_EQ(LevelManager::Instance->currentactivity->Name(), "MedicalScene(Clone)");
  EXPECT_EQ(LevelManager::Instance->CurrentActivityNum, 0);
}

}  // namespace
