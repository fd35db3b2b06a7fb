/*
 * Plays medical visits tool by tool with a simulated hand and checks the flight from the rack, the
 * aiming, the completion and what follows it. A VisitRig is built for a disease, ReachTreatment
 * plays the earlier treatments, and the tool under test is then picked and dragged. State is read
 * from the visit controller, the cat's animator, the UI and the debug log. Tools may disappear on
 * completion, so the main test watches its tool through a reference that can turn false.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/animator.h"
#include "engine/audio.h"
#include "game/medical/VisitGestures.h"
#include "tests/game/medical/visit_rig.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using medical_testing::VisitRig;

// An unset or expired reference counts as not shown, so callers need no null check.
bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

bool Near(Vec3 a, Vec3 b, float within = 0.02f) { return glm::length(a - b) < within; }

// Plays the treatments before the one wanted, so that its tool is the one to take.
void ReachTreatment(VisitRig& rig, int treatment) {
  // Treatments are taken in order: for treatment 2 this plays 0 and 1, with another second after
  // each before the next tool is touched.
  rig.game.Seconds(1.1);
  for (int i = 0; i < treatment; ++i) {
    rig.TreatAndWait(i);
    rig.game.Seconds(1.0);
  }
}

struct ToolCase {
  // disease chooses the visit the rig builds, and treatment is the tool's index within that visit.
  int disease;
  int treatment;
  const char* reports;
  std::optional<float> scale;  // none: the tool keeps the size it had on its rack
  // Pointer to the UI member holding the hint. With nullptr the hint checks are skipped, as for
  // the spoon, whose hint comes later and has its own test.
  MedicineHint dragHint;
  // True: the tool completes when let go over its part. False: it completes on reaching the part,
  // with the finger still down.
  bool onRelease;
  const char* catState;
  // Whether a thermometer reading comes up about 1.5 s after the treatment.
  bool reading;
  // Log text expected on completion. With nullptr, no line containing "Activity Completed" may
  // appear.
  const char* line;
};

// Every tool: its flight, the camera, its drag hint, how the cat's mouth follows the aim,
// a miss that snaps it back, what completes it, what the cat plays and what it reports.
TEST(TreatmentToolsTest, EachToolFliesInAimsAtItsPartAndReportsItsTreatment) {
  using UI = UIManangerMedicine;
  const ToolCase cases[] = {
      {0, 0, "Check Temperature", 0.6f, &UI::Slideuphandindication, true, "Thermometer", false,
       " Thermometer Activity Completed "},
      {1, 0, "Check HeartBeat", 0.6f, &UI::Slideuphandindication, false, "SethoscopeTreatment", false, nullptr},
      {0, 1, "Use Wet Cloth", 0.57f, &UI::Slideuphandindication, false, "feverCloth", true, nullptr},
      {0, 2, "Take Capsule", 0.2f, &UI::Slideuphandindication, true, "TabletEating", true, nullptr},
      {0, 3, "Drink Water", std::nullopt, &UI::WaterSwipUp, true, "GlassDrinking", true, nullptr},
      {1, 1, "Drink Syrup", std::nullopt, nullptr, true, "SpoonMedicine", false, "Activity c"},
      {2, 0, "Take EyeDrops", 0.25f, &UI::Slideuphandindication, false, "EyeDrop", false, nullptr},
  };
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.reports);
    VisitRig rig(c.disease);
    ReachTreatment(rig, c.treatment);
    MedicineSceneController& visit = rig.Visit();
    TreatmentToolController& tool = rig.Tool(c.treatment);
    // Turns false once the tool is gone. The plain reference beside it must not be used after
    // that.
    const engine::Ref<TreatmentToolController> held = &tool;
    ASSERT_EQ(tool.Profile().reports, std::string(c.reports));
    // Taken before the pick, while the tool is still on its rack, because tools without a listed
    // scale are compared with it afterwards.
    const float rackScale = tool.GetTransform().LossyScale().x;
    // Earlier treatments leave lines of their own. In the wet cloth case the thermometer has
    // already logged "Activity Completed", which would break the check that no such line appears.
    engine::DebugLog::Clear();

    rig.PickAndWait(tool);
    EXPECT_TRUE(Near(tool.GetTransform().Position(), tool.initialPos));
    EXPECT_NEAR(tool.GetTransform().LocalScale().x, c.scale.value_or(rackScale), 1e-3f);
    EXPECT_TRUE(Near(rig.View().Object().transform.LocalPosition(), tool.cameraPos));
    if (c.dragHint) {
      EXPECT_TRUE(Shown(rig.Ui().*c.dragHint));
    }
    EXPECT_FALSE(visit.cat->GetComponent<engine::Animator>()->IsInState("MouthOpen"))
        << "from its working pose no tool aims at its part yet";

    // Over its part: a release-type tool opens the mouth and waits to be let go, a
    // touch-type tool is done at once.
    engine::Animator& cat = *visit.cat->GetComponent<engine::Animator>();
    const Vec3 target = visit_gestures::PartOfTheCat(tool.Profile().targetTag).transform.Position();
    const Vec2 start = rig.OnScreen(tool.Object());
    rig.hand.Down(start);
    ASSERT_TRUE(held) << "from its working pose no tool aims at its part yet";
    if (c.dragHint) {
      EXPECT_FALSE(Shown(rig.Ui().*c.dragHint));
    }
    // Where the finger must be for the tool, held from its working pose, to aim at the part. The
    // second drag reuses it, which works because a miss returns the tool to that same pose.
    const Vec2 over = visit_gestures::AimingPoint(rig.View(), tool, target);
    // Ten equal steps give the aim frames to follow. A touch-type tool can finish partway, and the
    // held check then ends the drag before the vanished tool is used.
    for (int step = 1; step <= 10 && held; ++step) rig.hand.MoveTo(start + (over - start) * (step / 10.0f));
    if (c.onRelease) {
      ASSERT_TRUE(held);
      EXPECT_TRUE(cat.IsInState("MouthOpen"));
      // Aimed at the head the mouth closes; let go there, the tool goes back to its pose.
      const Vec3 head = visit_gestures::PartOfTheCat("Head").transform.Position();
      rig.hand.MoveTo(visit_gestures::AimingPoint(rig.View(), tool, head));
      // A tool aims from where it was before the frame's move.
      rig.game.Frames(1);
      EXPECT_TRUE(cat.IsInState("MouthClose"));
      rig.hand.Up();
      ASSERT_TRUE(held);
      EXPECT_TRUE(Near(tool.GetTransform().Position(), tool.initialPos));
      // A miss must not count as a treatment, so the counter still equals the index of this tool.
      EXPECT_EQ(visit.activityCounter, c.treatment);
      rig.hand.Down(start);
      for (int step = 1; step <= 10; ++step) rig.hand.MoveTo(start + (over - start) * (step / 10.0f));
      rig.hand.Up();
    } else {
      EXPECT_FALSE(held) << "done while the finger is still down";
      rig.hand.Up();
    }
    ASSERT_FALSE(held);
    EXPECT_EQ(visit.activityCounter, c.treatment + 1);
    EXPECT_TRUE(cat.IsInState(c.catState));
    EXPECT_EQ(engine::DebugLog::Contains(c.line ? c.line : "Activity Completed"), c.line != nullptr);
    // 1.45 s and then 1.55 s after the treatment: the two checks enclose the moment the reading
    // appears.
    rig.game.Seconds(1.45);
    EXPECT_FALSE(Shown(visit.tempThermometer));
    rig.game.Seconds(0.1);
    EXPECT_EQ(Shown(visit.tempThermometer), c.reading);
    if (c.reading) {
      EXPECT_FLOAT_EQ(visit.tempThermometerAnimator->Speed(), 0.2f);
    }
  }
}

TEST(TreatmentToolsTest, TheReadingGoesAwayWhenItsAnimationEnds) {
  VisitRig rig(0);
  // Treatment 1 of this visit, the wet cloth, is its first tool that brings up a reading.
  ReachTreatment(rig, 1);
  ASSERT_TRUE(visit_gestures::Treat(rig.hand, rig.Tool(1)));
  rig.game.Seconds(1.6);
  ASSERT_TRUE(Shown(rig.Visit().tempThermometer));
  // A clip of 0.8 s at a fifth of its speed: 4 s from 1.5 s after the treatment.
  rig.game.Seconds(3.7);
  // About 5.3 s after the treatment, just short of 1.5 + 4 = 5.5 s. The next 0.4 s carry the clock
  // to 5.7 s, past the end.
  EXPECT_TRUE(Shown(rig.Visit().tempThermometer));
  rig.game.Seconds(0.4);
  EXPECT_FALSE(Shown(rig.Visit().tempThermometer));
  EXPECT_TRUE(engine::DebugLog::Contains(" disable thermometer "));
}

TEST(TreatmentToolsTest, TheSpoonWaitsForItsSyrupAndShowsItsDragHintLater) {
  VisitRig rig(1);
  ReachTreatment(rig, 1);
  TreatmentToolController& spoon = rig.Tool(1);
  rig.TapOn(spoon.Object());
  // Read after the tap, so the hint's delay below is measured from the pick and not from the end
  // of the pour.
  const double picked = rig.game.World().Time().time;
  rig.game.Seconds(1.5);
  // isActive stays false through the flight and the pour, and drags have no effect until it turns
  // true.
  EXPECT_FALSE(spoon.isActive);
  // A drag during the pour does nothing.
  const Vec3 before = spoon.GetTransform().Position();
  const Vec2 at = rig.OnScreen(spoon.Object());
  rig.game.Drag({at, at + Vec2(40, 60), at + Vec2(80, 120)});
  EXPECT_TRUE(Near(spoon.GetTransform().Position(), before));
  ASSERT_TRUE(rig.game.Runner().RunUntil([&] { return spoon.isActive; }, 3.0));
  EXPECT_TRUE(engine::DebugLog::Contains(" syrp sound working "));
  EXPECT_EQ(rig.game.World().Module<engine::AudioMixer>().Plays().Count("syrapSound"), 1u);
  EXPECT_FALSE(spoon.GetComponent<engine::Animator>()->Enabled());
  // Together with the 0.2 s that follow, this places the hint between about 6.1 and 6.3 s after
  // the pick.
  ASSERT_TRUE(rig.game.Runner().RunUntil([&] { return rig.game.World().Time().time - picked > 6.1; }, 6.0));
  EXPECT_FALSE(Shown(rig.Ui().Slideuphandindication));
  rig.game.Seconds(0.2);
  EXPECT_TRUE(Shown(rig.Ui().Slideuphandindication));
}

TEST(TreatmentToolsTest, TheCapsuleStaysAtTheHeightOfTheCatsFace) {
  VisitRig rig(0);
  ReachTreatment(rig, 2);
  TreatmentToolController& capsule = rig.Tool(2);
  rig.PickAndWait(capsule);
  const Vec2 at = rig.OnScreen(capsule.Object());
  rig.hand.Down(at);
  // Both drags go far beyond the allowed range, so the height must stop at its limits, 11 above
  // and 8 below. Both are measured from the same starting point.
  rig.hand.MoveTo(at + Vec2(0, 400));
  EXPECT_NEAR(capsule.GetTransform().Position().y, 11.0f, 1e-3f);
  rig.hand.MoveTo(at - Vec2(0, 400));
  EXPECT_NEAR(capsule.GetTransform().Position().y, 8.0f, 1e-3f);
  rig.hand.Up();
}

TEST(TreatmentToolsTest, ASecondTouchOnAFlyingToolDoesNotStartItAgain) {
  VisitRig rig(0);
  rig.game.Seconds(1.1);
  TreatmentToolController& thermometer = rig.Tool(0);
  rig.TapOn(thermometer.Object());
  const double picked = rig.game.World().Time().time;
  // The second tap lands while the tool is still in flight. The 1.1 s limit below counts from the
  // first tap, so time lost to a restart would show.
  rig.game.Seconds(0.4);
  rig.TapOn(thermometer.Object());
  ASSERT_TRUE(rig.game.Runner().RunUntil([&] { return thermometer.isActive; }, 2.0));
  EXPECT_LT(rig.game.World().Time().time - picked, 1.1) << "the flight was not started over";
  int selected = 0;
  // Adds one for each line that matches exactly, so a second accepted pick would make it 2.
  for (const auto& line : engine::DebugLog::Lines()) selected += line.text == "MedicineSelected";
  EXPECT_EQ(selected, 1);
}

}  // namespace
