/*
 * Plays the pimple removal level as a player would, with a scripted finger on a booted salon, and
 * checks what each tap, peel and press changes. PimpleLevel boots the game, waits for the camera
 * and offers the moves in the order the level needs them: three pops, the wait for the mask, the
 * peel, then the Done button. State is read through singletons such as GameController::instance
 * and PimpleRemovingController::instance, so a controller must be live before a move looks at it.
 * The last test works without that fixture and calls the mask's events by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "game/activities/makeover/PimpleRemovingController.h"
#include "game/core/AnimationController.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/PimpleParts.h"
#include "game/scenes/activities/PimpleRemovingTemplate.h"
#include "kits/haptics/haptics.h"
#include "game/scenes/SceneKit.h"
#include "tests/support/activity_level.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/scripted_ads.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using testing_support::MainSceneGame;
using testing_support::ScriptedAds;
using testing_support::Shown;

GameController& Game() { return *GameController::instance; }
UIManager& Ui() { return *UIManager::instance; }

// The list is gathered anew at each call, in child order, so an index names the same pimple before
// and after a pop while the children keep their order. The pointers are borrowed: the scene owns
// the objects.
std::vector<SceneObject*> Pimples() {
  std::vector<SceneObject*> all;
  for (const auto& child : Game().pimples->Children())
    if (child->CompareTag("Pimple")) all.push_back(child.get());
  return all;
}

// A card of the interface over the whole salon, as a panel that opens over it would be.
SceneObject& CoverTheSalon() {
  // The panel is half transparent but fills its parent, so the taps made while it is up land on
  // the interface first. The caller gets it back to switch it off again.
  return scenekit::Panel(*Ui().GamePlayPanel, "Cover", scenekit::Box::Fill(), engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
}

// A pop is read from the collider it switches off, so the pimple must carry a SphereCollider: the
// pointer is used unchecked.
bool Popped(const SceneObject& pimple) { return !pimple.GetComponent<engine::SphereCollider>()->Enabled(); }

// A level of pimple removal in the salon, played through a finger and the Done button.
class PimpleLevel : public testing_support::ActivityLevel {
 public:
  // A second activity follows the removal, so that pressing Done has something to hand over to.
  explicit PimpleLevel(MainSceneGame::LevelPlan levels = {{"PimpleRemovingController", "TestActivity"}})
      : ActivityLevel(std::move(levels)) {
    // The base class has built the game by now, and nothing boots it before Start or the test
    // does, so the template is registered before the level can ask for it.
    RegisterPimpleRemovingTemplate(play.game.World());
  }

  Vec2 OnScreen(const SceneObject& object) { return ActivityLevel::OnScreen(object.transform.Position()); }
  // Press and release each get a frame of their own. Without the last one, the Down of a following
  // tap would come in the same frame as this Up.
  void Tap(Vec2 at) {
    finger.Down(at);
    finger.Frames(1);
    finger.Up();
    finger.Frames(1);
  }
  // Boots the salon and waits until the camera has come to the face.
  PimpleRemovingController& Start() {
    play.Boot();
    EXPECT_TRUE(finger.WaitFor([] { return static_cast<bool>(PimpleRemovingController::instance); }, 3.0));
    // Screen positions are worked out from the camera, so a tap aimed while it still moves could
    // miss its pimple.
    finger.Seconds(2.2);
    return *PimpleRemovingController::instance;
  }
  void PopThree() {
    // Takes the pimples from index 0 upwards and works out each position just before its tap. With
    // three pops needed, indexes 0 to 2 are popped and the rest stay untouched.
    for (int i = 0; i < PimpleRemovingController::kPopsForTheMask; ++i) Tap(OnScreen(*Pimples()[static_cast<size_t>(i)]));
  }
  // Once the mask waits, holds the finger on the face until the mask lets go, moving right.
  void Peel() {
    // While stickerblend is set the mask can be peeled. It is not set at the moment of the third
    // pop, because the mask has to slide in first.
    EXPECT_TRUE(finger.WaitFor([] { return PimpleRemovingController::instance->stickerblend; }, 2.0));
    finger.Down(OnScreen(*Game().FACE2));
    // The limit of 120 frames ends the loop even if the mask never lets go. The finger then has
    // moved at most 240 pixels, 2 in each frame.
    for (int frame = 0; frame < 120 && PimpleRemovingController::instance->stickerblend; ++frame) {
      finger.MoveTo(finger.Position() + Vec2(2.0f, 0.0f));
      finger.Frames(1);
    }
    finger.Up();
    finger.Frames(1);
  }
};

TEST(PimpleRemovingTest, TheCatComesToTheLevelWithPimplesAndEachTapPopsOneOnce) {
  PimpleLevel level;
  level.play.Boot();
  ASSERT_TRUE(Shown(Game().pimples)) << "the level's preparation shows them before the activity comes";
  ASSERT_EQ(Pimples().size(), static_cast<size_t>(kPimplesOnTheFace));
  ASSERT_GT(kPimplesOnTheFace, PimpleRemovingController::kPopsForTheMask) << "more pimples than a player must pop";
  ASSERT_TRUE(level.finger.WaitFor([] { return static_cast<bool>(PimpleRemovingController::instance); }, 3.0));
  level.finger.Seconds(2.2);
  PimpleRemovingController& pimples = *PimpleRemovingController::instance;
  EXPECT_TRUE(pimples.isPopingEnabled);
  EXPECT_TRUE(Shown(Ui().pimpleIndication));
  for (SceneObject* pimple : Pimples()) EXPECT_TRUE(Shown(pimple->GetComponent<PimpleInformationManager>()->indication));

  SceneObject& first = *Pimples()[0];
  level.Tap(level.OnScreen(first));
  EXPECT_EQ(pimples.popCount, 1);
  EXPECT_TRUE(Popped(first));
  EXPECT_EQ(pimples.activePimpleInfo.Get(), first.GetComponent<PimpleInformationManager>());
  EXPECT_FALSE(Shown(Ui().pimpleIndication));
  EXPECT_FALSE(Shown(first.GetComponent<PimpleInformationManager>()->indication));
  EXPECT_EQ(level.Plays("EyeBubbles"), 1u);
  // The bump squeezes flat over half a second, then is gone.
  level.finger.Seconds(0.25);
  auto* bump = first.GetComponent<PimpleInformationManager>()->pimple->GetComponent<engine::SkinnedMeshRenderer>();
  // The squeeze is judged about halfway through. The wide range of 20 to 90 asks only that it is
  // under way, neither barely begun nor finished, so the exact curve may change.
  EXPECT_GT(bump->GetBlendShapeWeight(0), 20.0f);
  EXPECT_LT(bump->GetBlendShapeWeight(0), 90.0f);
  // Together with the quarter second above this makes 0.6 seconds, just past the half second the
  // squeeze takes.
  level.finger.Seconds(0.35);
  EXPECT_FALSE(Shown(first.GetComponent<PimpleInformationManager>()->pimple));

  level.Tap(level.OnScreen(first));
  EXPECT_EQ(pimples.popCount, 1) << "the popped pimple again";
  level.Tap(level.OnScreen(*Game().FACE2));
  EXPECT_EQ(pimples.popCount, 1) << "the nose";
  // The same pimple is tapped twice, first under the cover and then without it. As only the second
  // tap counts, the cover is what stopped the first.
  SceneObject& cover = CoverTheSalon();
  level.Tap(level.OnScreen(*Pimples()[1]));
  EXPECT_EQ(pimples.popCount, 1) << "a pimple under the interface";
  cover.SetActive(false);
  level.Tap(level.OnScreen(*Pimples()[1]));
  EXPECT_EQ(pimples.popCount, 2);
  // Two pops are one short of the three that bring the mask.
  EXPECT_FALSE(Shown(pimples.faceMask));
}

TEST(PimpleRemovingTest, TheThirdPopBringsTheMaskAndItsPeelTakesThePimplesAway) {
  PimpleLevel level;
  PimpleRemovingController& pimples = level.Start();
  level.PopThree();
  EXPECT_EQ(pimples.popCount, 3);
  EXPECT_FALSE(pimples.isPopingEnabled);
  EXPECT_TRUE(Shown(pimples.faceMask));
  EXPECT_EQ(pimples.PhaseName(), pimple_phases::kPeel);
  EXPECT_TRUE(Shown(Game().pimples)) << "the pimples not popped stay until the mask covers them";
  // The pops took indexes 0 to 2, so pimple 4 was never tapped. Reading it needs at least five
  // pimples on the face.
  EXPECT_TRUE(Shown(Pimples()[4]->GetComponent<PimpleInformationManager>()->pimple));

  ASSERT_TRUE(level.finger.WaitFor([&] { return pimples.stickerblend; }, 2.0)) << "the mask slid in";
  EXPECT_FALSE(Shown(Game().pimples));
  EXPECT_TRUE(Shown(Ui().SwipeRightIndication));
  EXPECT_EQ(pimples.stickeranim->Speed(), 0.0f) << "the peel waits for the finger";

  // Held over the interface, the finger peels nothing.
  SceneObject& cover = CoverTheSalon();
  // This is the same spot that starts the peel further down, so the cover is the only difference
  // between the two presses.
  level.finger.Down(level.OnScreen(*Game().FACE2));
  level.finger.Frames(10);
  level.finger.Up();
  level.finger.Frames(1);
  EXPECT_EQ(pimples.stickeranim->Speed(), 0.0f);
  EXPECT_TRUE(Shown(Ui().SwipeRightIndication));
  cover.SetActive(false);

  level.finger.Down(level.OnScreen(*Game().FACE2));
  level.finger.Frames(1);
  EXPECT_FALSE(Shown(Ui().SwipeRightIndication));
  // The count is taken after the first frame of the press, so the nine frames that follow must add
  // exactly nine pulses.
  const size_t pulses = haptics::PulseLog::Count();
  level.finger.Frames(9);
  EXPECT_FLOAT_EQ(pimples.stickeranim->Speed(), PimpleRemovingController::kPeelSpeed);
  EXPECT_EQ(haptics::PulseLog::Count() - pulses, 9u) << "a pulse every peeling frame";
  EXPECT_GE(level.Plays("StickerRemove"), 1u);
  level.finger.Up();
  ASSERT_TRUE(level.finger.WaitFor([] { return Shown(Ui().PipmpleRemovingDone); }, 3.0)) << "a peel once started runs on";
  EXPECT_FALSE(pimples.stickerblend);
}

TEST(PimpleRemovingTest, DoneReportsTheActivityAsksForTheBreakAndHandsBackToTheSalon) {
  PimpleLevel level;
  level.Start();
  // The script is in place before Done is pressed, so the break that Done asks for lands in its
  // shown list.
  auto ads = ScriptedAds::Install();
  level.PopThree();
  level.Peel();
  ASSERT_TRUE(level.finger.WaitFor([] { return Shown(Ui().PipmpleRemovingDone); }, 3.0));
  ASSERT_TRUE(level.play.Press("PipmpleRemovingDone"));
  EXPECT_FALSE(Shown(Ui().PipmpleRemovingDone));
  EXPECT_EQ(level.play.CountEvent("D_0_A_0_Completed"), 1);
  EXPECT_EQ(ads->shown.size(), 1u) << "day 1 breaks after its first activity";
  ASSERT_TRUE(level.finger.WaitFor([] {
    // There may be no current activity during the handover, so the pointer is checked before its
    // name is read.
    const SceneObject* current = LevelManager::Instance->currentactivity.Get();
    return current && current->Name() == "TestActivity(Clone)";
  }, 10.0));
  EXPECT_FALSE(PimpleRemovingController::instance);
}

TEST(PimpleRemovingTest, WithVibrationOffThePeelGivesNoPulse) {
  PimpleLevel level;
  // A value of 1 means vibration is off here. It is written before Start boots the salon.
  level.play.game.Settings().SetInt("vibration", 1);
  level.Start();
  level.PopThree();
  // The log is shared and may already hold pulses, so only the difference across the peel is
  // judged.
  const size_t pulses = haptics::PulseLog::Count();
  level.Peel();
  EXPECT_EQ(haptics::PulseLog::Count(), pulses);
}

// The mask's events reach whichever sheet activity is live; with none they do nothing.
TEST(PimpleRemovingTest, TheMasksEventsWithNoPimpleRemovalLiveChangeNothing) {
  MainSceneGame play;
  play.Boot();
  SceneObject& receiver = play.game.World().ActiveScene().CreateObject("Receiver");
  auto& events = receiver.AddComponent<AnimationController>();
  // Clearing the log after the boot leaves only errors raised by the three events below.
  engine::DebugLog::Clear();
  events.FaceStickerIn();
  events.FaceStickerOut();
  events.FaceStencilFinisher();
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);
  EXPECT_FALSE(Shown(Ui().SwipeRightIndication));
  EXPECT_FALSE(Shown(Ui().PipmpleRemovingDone));
}

}  // namespace
