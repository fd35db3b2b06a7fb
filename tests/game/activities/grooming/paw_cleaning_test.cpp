/*
 * Plays the paw care through its activity camera: thorns are pulled and dropped on the tray, the
 * wounds are dressed with the tube, and the finish button is offered. Each test builds a PawVisit,
 * whose constructor boots the level and waits for the controller. The order of the phases matters,
 * since the tube appears only when the last thorn is dropped and leaves only when the fifth wound
 * is dressed. Further tests cover the alert, the camera's jolt and the knife.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/scripted_finger.h"
#include "engine/audio.h"
#include "engine/settings_store.h"
#include "engine/sprite_renderer.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/grooming/CloseUpGestures.h"
#include "game/activities/grooming/KnifeController.h"
#include "game/activities/grooming/PawCleaningController.h"
#include "game/activities/grooming/PluckerCollisionControllerPaw.h"
#include "game/activities/grooming/PluckerCollisionDetectionPaw.h"
#include "game/activities/grooming/TubeCleaningController.h"
#include "game/activities/grooming/TubeCollisionController.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/PawCleaningTemplate.h"
#include "tests/support/main_scene_game.h"

namespace {

using closeup_gestures::HoldOver;
using engine::SceneObject;
using engine::Vec3;
using testing_support::MainSceneGame;
using namespace paw_phases;

constexpr double kFrame = 1.0 / 60.0;

bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// The paw care as the first activity of a level, played with a finger through the
// activity camera.
class PawVisit {
 public:
  // `sound` goes into the store before Boot, and 0 means on. `started` is read as soon as the
  // controller exists, before the extra frame, so delays are measured from its appearance.
  explicit PawVisit(int sound = 0) : play({{"PawCleaningController", "TestActivity"}}), finger(play.game.World(), play.game.Runner()) {
    RegisterPawCleaningTemplate(play.game.World());
    play.game.Settings().SetInt("Sound", sound);
    play.Boot();
    EXPECT_TRUE(play.game.Runner().RunUntil([] { return static_cast<bool>(PawCleaningController::instance); }, 3.0));
    started = Now();
    play.game.Frames(1);
  }

  // Must stay declared before `finger`: members are built in this order, and the finger is given
  // this game's world and runner.
  MainSceneGame play;
  ScriptedFinger finger;
  double started = 0.0;

  PawCleaningController& Paw() { return *PawCleaningController::instance; }
  double Now() { return play.game.World().Time().time; }
  // Returns the current time even when the condition never came true; the timeout is recorded as a
  // failure and the test goes on.
  double When(const std::function<bool()>& condition, double timeout = 20.0) {
    EXPECT_TRUE(play.game.Runner().RunUntil(condition, timeout));
    return Now();
  }
  SceneObject& Jaws() { return *Paw().plucker->FindChild("Jaws"); }
  PluckerCollisionDetectionPaw& Plucking() { return *Jaws().GetComponent<PluckerCollisionDetectionPaw>(); }
  SceneObject& Thorn(int i) { return *Paw().nails->Child(i); }
  Vec3 TrayAt() { return Paw().tray->transform.Position(); }
  // The jaws, not the plucker's own middle, are what is brought over the points. A thorn taken in
  // one call stays in the jaws for the next, so a pull and its drop can be split over two calls.
  void Pluck(const std::vector<Vec3>& points) { HoldOver(finger, *Paw().plucker, Jaws(), points); }
  // A pulled thorn leaves the `nails` parent, so the next one moves up to index 0. The loop relies
  // on every pass taking one child away.
  void PullAll() {
    while (Paw().nails->ChildCount() > 0) Pluck({Thorn(0).transform.Position(), TrayAt()});
  }
  Vec3 CameraAt() { return GameController::instance->MainCamera2DActivity->transform.Position(); }
  void Dress(const std::vector<Vec3>& points) {
    HoldOver(finger, *Paw().tube, *Paw().tube->FindChild("Nozzle"), points);
  }
  // Copies the positions out, so the points stay fixed while the wounds are being dressed.
  std::vector<Vec3> Wounds() {
    std::vector<Vec3> points;
    for (const auto& wound : Paw().wounds->Children()) points.push_back(wound->transform.Position());
    return points;
  }
};

TEST(PawCleaningTest, TheAlertComesAfterAMomentAndSoundsOnlyWithSoundOn) {
  for (int sound : {0, 1}) {
    PawVisit visit(sound);
    EXPECT_FALSE(Shown(visit.Paw().redAlert));
    const double shown = visit.When([&] { return Shown(visit.Paw().redAlert); }, 2.0);
    // The alert is due 0.6 s after the controller appears, give or take three frames, or 0.05 s.
    EXPECT_NEAR(shown - visit.started, 0.6, 3 * kFrame);
    const size_t alarms = visit.play.game.World().Module<engine::AudioMixer>().Plays().Count("PawAlert");
    EXPECT_EQ(alarms, sound == 0 ? 1u : 0u) << "Sound " << sound;
  }
}

TEST(PawCleaningTest, OneThornAtATimeCountedAtTheTrayThenFiveWoundsFadeAndTheButtonComes) {
  PawVisit visit;
  PawCleaningController& paw = visit.Paw();
  EXPECT_TRUE(Shown(GameController::instance->MainCamera2DActivity));
  // Read before the first pull, because the child count falls as thorns are taken.
  const int thorns = paw.nails->ChildCount();
  ASSERT_GT(thorns, 1);

  // Holding one thorn, a second one touched stays in the paw; nothing counts before the tray.
  const engine::Ref<SceneObject> second = &visit.Thorn(1);
  visit.Pluck({visit.Thorn(0).transform.Position(), second->transform.Position()});
  EXPECT_EQ(second->Parent(), paw.nails.Get());
  EXPECT_EQ(paw.nailsCount, 0) << "counted only at a drop";
  EXPECT_EQ(paw.nails->ChildCount(), thorns - 1);
  // Thorn(0) is now the second thorn, still in the paw and so still drawn only inside the mask.
  // The one in the jaws has lost its mask and shows whole.
  EXPECT_EQ(visit.Thorn(0).GetComponent<engine::SpriteRenderer>()->GetMaskInteraction(),
            engine::MaskInteraction::VisibleInsideMask);
  EXPECT_EQ(visit.Plucking().activeNail->GetComponent<engine::SpriteRenderer>()->GetMaskInteraction(),
            engine::MaskInteraction::None);
  visit.Pluck({visit.TrayAt()});
  // The counter holds the thorns still to go, not those pulled: with five thorns, the first drop
  // would set it to 4.
  EXPECT_EQ(paw.nailsCount, thorns - 1);
  EXPECT_TRUE(visit.Paw().Running(kPull));

  visit.PullAll();
  EXPECT_TRUE(visit.Paw().Running(kDress) || !visit.Paw().Running(kPull)) << "the phase ends at the last drop";
  // The dropped thorns become children of the tray, next to the one child it has of its own.
  EXPECT_EQ(paw.tray->ChildCount(), 1 + thorns);
  EXPECT_FALSE(Shown(paw.redAlert));
  EXPECT_TRUE(Shown(paw.tube));
  for (const auto& wound : paw.wounds->Children()) EXPECT_TRUE(wound->Child(0)->ActiveSelf());
  // Dressing starts only after the plucker and the tray have gone, so the finger cannot pick up
  // the wrong tool.
  visit.When([&] { return !Shown(paw.plucker) && !Shown(paw.tray); }, 3.0);

  // Four wounds dressed: the tube stays; the fifth sends it away.
  const std::vector<Vec3> wounds = visit.Wounds();
  // Asserted, not just expected, because the lines below take the first four points and then index
  // 4.
  ASSERT_EQ(wounds.size(), 5u);
  visit.Dress({wounds.begin(), wounds.begin() + 4});
  auto& dressing = *paw.tube->FindChild("Nozzle")->GetComponent<TubeCollisionController>();
  // Four is the case just before the limit: the tube must still be movable here, so that the fifth
  // wound alone is shown to stop it.
  EXPECT_EQ(dressing.woundCount, 4);
  EXPECT_TRUE(paw.tube->GetComponent<TubeCleaningController>()->CanMove);
  visit.Dress({wounds[4]});
  EXPECT_EQ(dressing.woundCount, 5);
  EXPECT_FALSE(paw.tube->GetComponent<TubeCleaningController>()->CanMove);
  for (const auto& wound : paw.wounds->Children())
    EXPECT_EQ(wound->GetComponent<engine::SpriteRenderer>()->GetSprite(), dressing.tubeSprite);

  // The tube leaves over 2 s, the wounds fade over 3 s, and 5 s later the button comes.
  const double left = visit.When([&] { return !visit.Paw().Running(kDress) && !paw.tube->FindChild("Nozzle")->ActiveSelf(); }, 3.0);
  visit.play.game.Seconds(3.0);
  EXPECT_NEAR(paw.wounds->Child(0)->GetComponent<engine::SpriteRenderer>()->GetColor().a, 0.0f, 0.02f);
  // Three of the five seconds have passed, so the button is about 2 s off, well within the 4 s
  // allowed.
  const double offered = visit.When([] { return Shown(UIManager::instance->StencilActivityComplete); }, 4.0);
  EXPECT_NEAR(offered - left, 5.0, 4 * kFrame);
  EXPECT_TRUE(Shown(GameController::instance->MainCamera3D));
  EXPECT_FALSE(Shown(GameController::instance->MainCamera2DActivity));
  ASSERT_TRUE(visit.play.Press("StencilActivityComplete"));
  EXPECT_EQ(visit.play.CountEvent("D_0_A_0_Completed"), 1);
}

TEST(PawCleaningTest, ASecondPullDuringAJoltLeavesTheCameraWhereItStarted) {
  PawVisit visit;
  // Compared exactly at the end, so even a small drift left by two overlapping jolts would fail
  // the test.
  const Vec3 start = visit.CameraAt();
  // Pull, drop, pull again a few frames later: the second pull comes within 0.1 s of the first.
  visit.finger.Down(engine::Vec2(closeup_gestures::ActivityView().WorldToScreenPoint(visit.Paw().plucker->transform.Position())));
  const SceneObject& jaws = visit.Jaws();
  gestures::CarryTo(visit.finger, closeup_gestures::ActivityView(), *visit.Paw().plucker, jaws, visit.Thorn(0).transform.Position());
  gestures::CarryTo(visit.finger, closeup_gestures::ActivityView(), *visit.Paw().plucker, jaws, visit.TrayAt());
  // The same index names a different thorn now, since the first one left the paw with the earlier
  // pull. The finger has not been lifted, which keeps the two pulls close together.
  gestures::CarryTo(visit.finger, closeup_gestures::ActivityView(), *visit.Paw().plucker, jaws, visit.Thorn(0).transform.Position());
  visit.finger.Up();
  // Without a second pull there would be no overlap and the camera check would prove nothing, so
  // the test stops here.
  ASSERT_TRUE(visit.Plucking().activeNail) << "the second thorn was pulled";
  visit.play.game.Seconds(0.2);
  EXPECT_EQ(visit.CameraAt(), start);
}

TEST(PawCleaningTest, TheKnifeSawsWhilePressedAndGoesBackWhenLetGo) {
  PawVisit visit;
  SceneObject& knife = *visit.Paw().canvas->FindChild("Knife");
  auto& cutting = *knife.GetComponent<KnifeController>();
  const engine::Camera& view = closeup_gestures::ActivityView();
  const engine::Vec2 onKnife(view.WorldToScreenPoint(knife.transform.Position()));
  // A press 400 pixels away from the knife's middle has to miss it.
  visit.finger.Down(onKnife + engine::Vec2(0.0f, 400.0f));
  visit.play.game.Frames(2);
  visit.finger.Up();
  EXPECT_FALSE(cutting.mousedown) << "a press elsewhere";

  visit.finger.Down(onKnife);
  visit.play.game.Frames(10);
  EXPECT_TRUE(cutting.mousedown);
  EXPECT_TRUE(cutting.animator->Enabled());
  // The sawing moves the picture, a child of the knife, so it shows in that child's local position
  // and not in the knife's own.
  EXPECT_NE(knife.FindChild("KnifePicture")->transform.LocalPosition(), Vec3(0.0f)) << "it saws";
  // Puts the knife one unit from its start while it is still held, so that letting go gives it a
  // way to travel back. It must be home within 1.05 s.
  knife.transform.SetPosition(cutting.startPos + Vec3(1.0f, 0.0f, 0.0f));
  visit.finger.Up();
  EXPECT_FALSE(cutting.mousedown);
  EXPECT_FALSE(cutting.animator->Enabled());
  visit.play.game.Seconds(1.05);
  EXPECT_NEAR(glm::distance(knife.transform.Position(), cutting.startPos), 0.0f, 1e-4f);
}

}  // namespace
