/*
 * Plays the soap bath in two settings: BathLevel runs it as one activity of a whole level that
 * starts and ends in the salon, while BathScene loads the cleaning scene alone. In a level,
 * control goes from MainScene to CleaningScene and back, and the static controller instances, the
 * stored settings and a log of scene loads show what was carried over. In the scene alone, a
 * scripted finger first soaps the cat and then showers it; the shower phase relies on the soap
 * phase having been played. Most checks wait for a condition with a time limit, because scene
 * changes and delays take frames to happen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/world.h"
#include "engine/mesh_renderer.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/CleaningScene.h"
#include "game/scenes/activities/SoapBathTemplate.h"
#include "game/scenes/art/ProceduralTextures.h"
#include "tests/support/expected_errors.h"
#include "tests/support/main_scene_game.h"
#include "engine/particles.h"
#include "app/autoplay/scripted_finger.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/grooming/ParticlesCollisionDetectionShower.h"
#include "game/activities/grooming/SoapController.h"
#include "kits/touch/selectable.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/debug_log.h"
#include "game/activities/grooming/BasicMovementController.h"
#include "game/activities/grooming/BathPhases.h"
#include "game/activities/framework/PhaseProgressMeter.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/grooming/UiManagerCleaning.h"

namespace {

using engine::SceneObject;
using testing_support::MainSceneGame;

// The reference is tested first, so an empty one counts as not shown. The hierarchy check also
// makes a panel under a hidden parent count as not shown, even if its own switch is on.
bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// A level that goes through the bath, counting the scene loads as they happen.
struct BathLevel {
  // Nothing is booted here, so a test can still store settings such as "Day" or "Sound" before it
  // calls Boot. The load callback keeps a pointer to this object, so a BathLevel has to stay where
  // it was built.
  explicit BathLevel(std::vector<std::string> activities, uint64_t seed = 1)
      : play(MainSceneGame::LevelPlan{activities}, 30, seed) {
    engine::World& world = play.game.World();
    RegisterLoadCleaningSceneTemplate(world);
    RegisterCleaningScene(world, -1);
    // Names are added in load order and repeats are kept, which is what lets Loads tell one visit
    // to the bath from two.
    world.Scenes().loaded.push_back([this](engine::Scene& scene) { loads.push_back(scene.Name()); });
  }

  int Loads(const std::string& scene) const { return static_cast<int>(std::count(loads.begin(), loads.end(), scene)); }
  // Gives an empty string when there is no level manager or no current activity, so it can be
  // polled inside RunUntil while scenes change. A spawned activity carries the "(Clone)" suffix,
  // which the tests include in the name they wait for.
  std::string Current() const {
    const SceneObject* current = LevelManager::Instance ? LevelManager::Instance->currentactivity.Get() : nullptr;
    return current ? current->Name() : std::string();
  }
  bool InBath() { return play.game.World().ActiveScene().Name() == "CleaningScene"; }
  // Finishes the bath the way its scene hands back to the salon.
  void FinishBath() {
    // A failed ASSERT leaves only this helper, not the test that called it; the caller then goes
    // on with its own checks.
    ASSERT_TRUE(play.game.Runner().RunUntil([&] { return InBath(); }, 5.0));
    play.game.Frames(2);
    // The flag is raised before the load, so the salon finds it when it comes up. It marks the
    // bath as finished: the home test loads the same scene without raising it and gets the bath a
    // second time.
    LevelManager::Instance->isNewSceneLoaded = true;
    play.game.World().Scenes().Load("MainScene");
    play.game.Frames(1);
  }
  // The tick is nested inside the highlight, which is child 0 of the strip's item. ActiveSelf
  // reads the tick's own switch, so the answer doesn't depend on whether the highlight around it
  // is on. Items are numbered like the activities of the level plan, from 0.
  bool Ticked(int item) const { return UIManager::instance->ActivityCount->Child(item)->Child(0)->Child(0)->ActiveSelf(); }
  bool Highlighted(int item) const { return UIManager::instance->ActivityCount->Child(item)->Child(0)->ActiveSelf(); }

  MainSceneGame play;
  std::vector<std::string> loads;
};

// One cat for the whole level: the bath dresses its cat in the fur the salon drew for the
// day, and the salon it hands back to keeps that fur.
TEST(SoapBathTest, TheCatKeepsItsFurThroughTheBathAndBack) {
  // Tone 0 could also appear if the salon's draw were simply ignored, so seeds 1 to 19 are tried
  // until one draws another tone. That seed's round still runs to its end, since the loop
  // condition is only read afterwards.
  bool sawAnotherTone = false;
  for (uint64_t seed = 1; seed < 20 && !sawAnotherTone; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    BathLevel level({"LoadCleaningScene", "TestActivity"}, seed);
    level.play.game.Settings().SetInt("Day", 5);
    level.play.Boot();
    // Copied as a number now, because the controller instance is looked up afresh after the return
    // and its index is compared with this one.
    const int tone = GameController::instance->skinToneIndex;
    sawAnotherTone = tone != 0;
    ASSERT_TRUE(level.play.game.Runner().RunUntil([&] { return level.InBath(); }, 5.0));
    const engine::SceneObject* torso = level.play.game.World().FindObject("Torso");
    ASSERT_TRUE(torso);
    const auto fur = torso->GetComponent<engine::MeshRenderer>()->SharedMaterial(0)->MainTexture();
    ASSERT_TRUE(fur) << "the bath's cat wears a fur";
    // One pixel is compared instead of the texture object, so the bath may hold its own drawing of
    // the same tone. In the salon below, the materials are compared with the controller's own
    // textures.
    EXPECT_EQ(fur->GetPixel(3, 3), art::BodyTones().at(static_cast<size_t>(tone))->GetPixel(3, 3)) << "tone " << tone;
    level.FinishBath();
    level.play.game.Frames(2);
    const GameController& game = *GameController::instance;
    EXPECT_EQ(game.skinToneIndex, tone);
    EXPECT_EQ(game.bodyMaterial->MainTexture(), game.bodyTexture.at(static_cast<size_t>(tone)));
    EXPECT_EQ(game.faceMaterialSkin->MainTexture(), game.faceTexture.at(static_cast<size_t>(tone)));
  }
  // Fails if all 19 seeds drew tone 0, in which case the rounds above would have proved little.
  EXPECT_TRUE(sawAnotherTone);
}

// Back from the bath, the level goes on with its next activity: the bath spawned again
// with the salon stays there and is passed by, and the strip shows the bath done.
TEST(SoapBathTest, TheReturnGoesOnWithTheNextActivityAndTheStripShowsTheBathDone) {
  BathLevel level({"LoadCleaningScene", "TestActivity"});
  level.play.Boot();
  level.FinishBath();
  ASSERT_TRUE(level.play.game.Runner().RunUntil([&] { return level.Current() == "TestActivity(Clone)"; }, 6.0));
  // Three more seconds give an unwanted second entry into the bath time to happen before the loads
  // are counted.
  level.play.game.Seconds(3.0);
  EXPECT_EQ(level.Loads("CleaningScene"), 1) << "the bath is entered once";
  EXPECT_FALSE(level.InBath());
  // Counted from 0, so 1 is "TestActivity", the second entry of the plan.
  EXPECT_EQ(LevelManager::Instance->CurrentActivityNum, 1);
  EXPECT_TRUE(level.Ticked(0));
  EXPECT_TRUE(level.Highlighted(1));
  EXPECT_FALSE(level.Ticked(1));

  ASSERT_TRUE(level.play.Press("TestDoneButton"));
  level.play.game.Frames(1);
  EXPECT_TRUE(level.Ticked(1)) << "the next end ticks the activity that was played";
}

// The bath is the last entry here, so the return has no next activity to go on with. The finish
// panel must come up instead, with the stored Day at 1 and Level at 0.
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
  // Goes home by hand: the state is stored before the load and isNewSceneLoaded is left alone, so
  // the salon sees a trip home and not a finished bath.
  level.play.game.Settings().SetInt("HomeButtonState", 1);
  level.play.game.World().Scenes().Load("MainScene");
  ASSERT_TRUE(level.play.game.Runner().RunUntil([] { return Shown(UIManager::instance->PlayButton); }, 10.0));
  ASSERT_TRUE(level.play.Press("PlayButton"));
  ASSERT_TRUE(level.play.game.Runner().RunUntil([&] { return level.InBath(); }, 5.0));
  EXPECT_EQ(level.Loads("CleaningScene"), 2);
}

}  // namespace

namespace {

// The catalogue has to hold a record of this name, since the result is dereferenced at once. Its
// player supplies the scripted touches for each phase.
const ActivityRecord& Bath() { return *activity_catalogue::Find("LoadCleaningScene"); }

// The cleaning scene on its own, played through the bath's scripted player's touches.
struct BathScene {
  BathScene() : finger(game.World(), game.Runner()) {
    RegisterCleaningScene(game.World(), -1);
    game.World().Scenes().Load("CleaningScene");
    // Two frames let the scene's objects start before a test reaches for SoapController::instance.
    game.Frames(2);
  }
  SoapController& Soaps() { return *SoapController::instance; }
  int Bursts() { return game.World().FindFirst<ParticlesCollisionDetectionShower>()->collisionCount; }
  // Counts the blobs on the cat's spots only; the tub's spots are children of activeBathTub and
  // are checked separately.
  int Blobs() {
    int blobs = 0;
    for (const auto& spot : Soaps().soapColliders) blobs += spot->ChildCount();
    return blobs;
  }
  // Returns what the phase's script reports, so a script that didn't get through fails the ASSERT
  // around it. The phase name must be one the player knows.
  bool Play(const char* phase) { return Bath().player.For(phase)->play(finger); }

  // Declared before the finger, because members are built in this order and the finger takes its
  // world and runner from the game.
  testing_support::TestWorld game;
  ScriptedFinger finger;
};

TEST(SoapBathSceneTest, OneTubIsDrawnAndTheOpeningHintsTakeTurnsEachSecond) {
  BathScene bath;
  SoapController& soaps = bath.Soaps();
  int shownTubs = 0;
  for (const auto& tub : soaps.bathTubs) shownTubs += tub->ActiveSelf();
  EXPECT_EQ(shownTubs, 1);
  // A still tap puts one blob on every cat spot and every tub spot. Together they must number more
  // than the 200 bursts Done asks for, or one foaming could leave the player short.
  EXPECT_GT(static_cast<int>(soaps.soapColliders.size()) + soaps.activeBathTub->ChildCount(), 200)
      << "one foaming is enough for Done";
  EXPECT_TRUE(soaps.SopaIndicaiton->ActiveSelf());
  bath.game.Seconds(1.0);
  EXPECT_FALSE(soaps.SopaIndicaiton->ActiveSelf());
  EXPECT_TRUE(soaps.SlideUpIndication->ActiveSelf());
  bath.game.Seconds(1.0);
  EXPECT_TRUE(soaps.SopaIndicaiton->ActiveSelf());
}

TEST(SoapBathSceneTest, RubbingLeavesOneBlobPerSpotAndAStillTapFoamsTheCatAndTheTub) {
  BathScene bath;
  SoapController& soaps = bath.Soaps();
  const engine::Camera& view = *engine::Camera::Main(bath.game.World());
  // Projects an object's present position through the main camera and drops the depth, giving the
  // point a finger has to touch.
  auto screen = [&](const SceneObject& object) { return engine::Vec2(view.WorldToScreenPoint(object.transform.Position())); };
  SceneObject& rose = *bath.game.World().FindObject("SoapRose");
  SceneObject& spot = *soaps.soapColliders[40];
  // The soap follows the finger after a moment; it is rubbed over the spot and let go.
  auto rub = [&](const SceneObject& soap) {
    bath.finger.Down(screen(soap));
    // Longer than the 0.2 second wait of the soap drag, so the soap is already following when the
    // finger moves to the spot.
    bath.game.Seconds(0.3);
    bath.finger.MoveTo(screen(spot));
    bath.finger.MoveTo(screen(spot));
    bath.finger.Up();
    bath.game.Seconds(0.5);
  };
  rub(rose);
  // The same soap again over the same spot: a second blob here would make the count below 2.
  rub(rose);
  EXPECT_FALSE(soaps.SopaIndicaiton->ActiveSelf()) << "the first touch ends the opening hints";
  ASSERT_EQ(spot.ChildCount(), 1) << "a spot takes one blob per rub until it opens again";
  EXPECT_EQ(spot.Children().front()->Name(), "SoapBubbleRose(Clone)");

  // Another soap opens every spot again, and its blob replaces the first.
  SceneObject& mint = *bath.game.World().FindObject("SoapMint");
  rub(mint);
  ASSERT_EQ(spot.ChildCount(), 1);
  EXPECT_EQ(spot.Children().front()->Name(), "SoapBubbleMint(Clone)");
  EXPECT_EQ(soaps.activeSoap, 1);

  // The finger goes down and up without moving, so the soap is let go where it was picked, which
  // the drag answers by foaming everything.
  bath.finger.Down(screen(mint));
  bath.game.Frames(2);
  bath.finger.Up();
  bath.game.Frames(1);
  // The rubbed spot already had a mint blob. If the tap had stacked another on it, the sum would
  // be one higher than the number of spots.
  EXPECT_EQ(bath.Blobs(), static_cast<int>(soaps.soapColliders.size())) << "a still tap foams every spot";
  for (const auto& tubSpot : soaps.activeBathTub->Children()) EXPECT_EQ(tubSpot->ChildCount(), 1);
  EXPECT_TRUE(soaps.infinityIndication->ActiveSelf());
}

TEST(SoapBathSceneTest, TheShowerFreezesTheSoapsBurstsTheBlobsAndDoneComesOnceAtTwoHundred) {
  BathScene bath;
  ASSERT_TRUE(bath.Play(soap_bath_phases::kSoap));
  EXPECT_TRUE(bath.Soaps().isShowerActive);
  EXPECT_TRUE(bath.Soaps().GetComponent<BasicMovementController>()->currentMoveAbleObject.Get() == nullptr);
  ASSERT_TRUE(bath.Play(soap_bath_phases::kShower));
  // At least and not exactly, since the count is free to run past the threshold before the script
  // stops.
  EXPECT_GE(bath.Bursts(), ParticlesCollisionDetectionShower::kBurstsForDone);
  EXPECT_TRUE(UiManagerCleaning::instance->doneButton->ActiveSelf());
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);
}

// The shower's bursts fill the meter under the instruction line as they come, and the meter
// goes once Done is all that is left.
TEST(SoapBathSceneTest, TheShowersBurstsFillTheProgressMeter) {
  BathScene bath;
  ASSERT_TRUE(bath.Play(soap_bath_phases::kSoap));
  bath.game.Frames(1);
  PhaseProgressMeter& meter = *bath.game.World().FindFirst<PhaseProgressMeter>();
  ASSERT_TRUE(meter.track->ActiveInHierarchy()) << "no meter while showering";
  // The expected fill comes from the bursts counted so far instead of being taken as zero. The
  // tolerance of 0.02 is worth 4 bursts of 200.
  EXPECT_NEAR(meter.fill->FillAmount(), static_cast<float>(bath.Bursts()) / 200.0f, 0.02f);

  const SceneObject& shower = *bath.game.World().FindObject("Shower");
  const SceneObject& nozzle = *shower.FindChild("ShowerNozzle");
  const engine::Camera& view = *engine::Camera::Main(bath.game.World());
  // Carries the nozzle from spot to spot only until 60 bursts are reached, so the meter is caught
  // partway, at about 60 / 200 = 0.3, with Done still out of reach.
  for (const auto& spot : bath.Soaps().soapColliders) {
    if (bath.Bursts() >= 60) break;
    const engine::Vec3 at = spot->transform.Position();
    // The shower is what the finger holds, but the nozzle is what must arrive over the spot. The
    // target keeps the nozzle's own z, so only x and y are asked to change.
    gestures::CarryTo(bath.finger, view, shower, nozzle, {at.x, at.y, nozzle.transform.Position().z});
    bath.game.Frames(1);
  }
  bath.finger.Up();
  bath.game.Seconds(1.0);  // the water in the air lands and the fill catches up
  // Read after the wait, so bursts from the last drops are included and both fills below are
  // compared with a count that has settled.
  const int bursts = bath.Bursts();
  ASSERT_GE(bursts, 60);
  ASSERT_LT(bursts, ParticlesCollisionDetectionShower::kBurstsForDone);
  // A missing progress becomes -1, which fails the comparison plainly instead of reading an empty
  // value.
  EXPECT_NEAR(BathPhases::instance->Progress().value_or(-1.0f), static_cast<float>(bursts) / 200.0f, 1e-4f);
  EXPECT_NEAR(meter.fill->FillAmount(), static_cast<float>(bursts) / 200.0f, 0.01f);

  // Takes hold of the shower again and waits for isShowerActive, the same state in which the soap
  // phase hands over to the shower phase.
  bath.finger.Down(engine::Vec2(view.WorldToScreenPoint(shower.transform.Position())));
  ASSERT_TRUE(bath.game.Runner().RunUntil([&] { return bath.Soaps().isShowerActive; }, 2.0));
  ASSERT_TRUE(bath.Play(soap_bath_phases::kShower));
  bath.game.Frames(1);
  EXPECT_FALSE(meter.track->ActiveInHierarchy());
}

// Done needs the remote ad switch of the scene only for its ad: without the switch's
// holder the bath still finishes, goes back four seconds later and the level goes on.
TEST(SoapBathSceneTest, DoneWithoutTheSwitchHolderStillGoesBackAndTheLevelGoesOn) {
  // Announced before the level runs, so the one error line this test provokes is expected; further
  // down it is counted to be exactly one.
  testing_support::ExpectErrorLines({"there is no remote switch holder"});
  BathLevel level({"LoadCleaningScene", "TestActivity"});
  level.play.Boot();
  // The scene's name alone is not enough: BathPhases::instance must exist too before the scripted
  // phases can be played.
  ASSERT_TRUE(level.play.game.Runner().RunUntil([&] { return level.InBath() && BathPhases::instance; }, 5.0));
  level.play.game.Frames(1);
  engine::World& world = level.play.game.World();
  world.Destroy(*world.FindObject("RemoteConfigController"));
  level.play.game.Frames(1);
  ScriptedFinger finger(world, level.play.game.Runner());
  ASSERT_TRUE(Bath().player.For(soap_bath_phases::kSoap)->play(finger));
  ASSERT_TRUE(Bath().player.For(soap_bath_phases::kShower)->play(finger));
  ASSERT_TRUE(level.play.Press("DoneButton"));
  // Start of the delay that is compared with kBackToTheSalon once MainScene is active. The 6
  // second limit below only guards against never returning.
  const double pressed = world.Time().time;
  EXPECT_EQ(testing_support::ErrorLinesWith("remote switch holder"), 1u);
  EXPECT_FALSE(SoapController::instance->Object().ActiveSelf()) << "the soaping stops";
  EXPECT_FALSE(level.play.Press("DoneButton")) << "Done goes once";
  ASSERT_TRUE(level.play.game.Runner().RunUntil([&] { return world.ActiveScene().Name() == "MainScene"; }, 6.0));
  EXPECT_NEAR(world.Time().time - pressed, UiManagerCleaning::kBackToTheSalon, 0.05);
  ASSERT_TRUE(level.play.game.Runner().RunUntil([&] { return level.Current() == "TestActivity(Clone)"; }, 6.0));
  EXPECT_EQ(level.Loads("CleaningScene"), 1);
  EXPECT_EQ(level.play.CountEvent("D_0_A_0_Completed"), 0) << "the bath reports nothing";
}

// Home from the bath stops the soaping and goes to the salon's title; playing enters
// the bath again. With sound off the bath plays none of its own sounds.
TEST(SoapBathSceneTest, HomeGoesToTheTitleAndSoundOffKeepsTheBathSilent) {
  BathLevel level({"LoadCleaningScene", "TestActivity"});
  // A stored 1 means sound off. It is set before Boot so the whole run is under it.
  level.play.game.Settings().SetInt("Sound", 1);
  level.play.Boot();
  ASSERT_TRUE(level.play.game.Runner().RunUntil([&] { return level.InBath() && BathPhases::instance; }, 5.0));
  level.play.game.Frames(1);
  engine::World& world = level.play.game.World();
  ScriptedFinger finger(world, level.play.game.Runner());
  ASSERT_TRUE(Bath().player.For(soap_bath_phases::kSoap)->play(finger));
  // Lifts any touch the script left down, so that the press on the home button starts clean.
  finger.Up();
  const auto& plays = world.Module<engine::AudioMixer>().Plays();
  // The soap phase has been played by now, so a count of zero is not merely that of a bath in
  // which nothing happened.
  for (const char* clip : {"ShowerTime", "SoapFoam", "BubblePop"}) EXPECT_EQ(plays.Count(clip), 0u) << clip;

  ASSERT_TRUE(level.play.Press("HomeButton"));
  ASSERT_TRUE(level.play.game.Runner().RunUntil([&] { return world.ActiveScene().Name() == "MainScene"; }, 2.0));
  level.play.game.Frames(2);
  EXPECT_TRUE(Shown(UIManager::instance->TitlePanel)) << "home is the salon's title";
  // The mixer belongs to the world and not to a scene, so a pause made in the bath would last into
  // the salon.
  EXPECT_FALSE(world.Module<engine::AudioMixer>().IsPaused()) << "the salon hears again";
  // Back at 0, the stored state has served for this one return and can't turn a later one into a
  // trip home.
  EXPECT_EQ(level.play.StoredInt("HomeButtonState"), 0);
  ASSERT_TRUE(level.play.game.Runner().RunUntil([] { return Shown(UIManager::instance->PlayButton); }, 10.0));
  ASSERT_TRUE(level.play.Press("PlayButton"));
  ASSERT_TRUE(level.play.game.Runner().RunUntil([&] { return level.InBath(); }, 5.0));
  EXPECT_EQ(level.Loads("CleaningScene"), 2);
}

}  // namespace
