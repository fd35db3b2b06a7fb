/*
 * Plays the vet's visit in its scene alone and checks what the player can see or touch at each
 * step. A test builds a VisitRig, which stores a disease number and loads the scene, then moves
 * the game on by taps, gestures and simulated seconds. The controller is the shared state: its
 * treatment list sets the order of the tools, canSelect says when one may be taken, and
 * activityCounter counts finished treatments. Timed effects are often checked just before and just
 * after they are due, so both an early and a late change fail. Tools must be treated in list
 * order, with time between them for the boards to return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/colliders.h"
#include "engine/mesh_renderer.h"
#include "engine/settings_store.h"
#include "engine/ui_image.h"
#include "engine/ui_rect.h"
#include "engine/ui_text.h"
#include "game/medical/EyeMovementEffect.h"
#include "game/medical/TaskBoardManager.h"
#include "game/medical/VisitGestures.h"
#include "tests/game/medical/visit_rig.h"
#include "tests/support/ui_driver.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using medical_testing::VisitRig;

// An empty reference counts as hidden, so an expectation that something is not shown also passes
// when the object does not exist.
bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// Compares the straight-line distance, not each axis on its own, and a distance equal to the limit
// is already too far.
bool Near(Vec3 a, Vec3 b, float within = 0.01f) { return glm::length(a - b) < within; }

// The text sits on the row's first child, while the tick belongs to the row itself. The row must
// have that child and the child a label, since neither is checked here.
std::string Row(MedicineSceneController& visit, size_t i) {
  return visit.treatmentBoardList[i]->Children().front()->GetComponent<engine::TextLabel>()->text;
}

// The tick is read from whether the row's own image is enabled, so a row can be active and
// unticked.
bool Ticked(MedicineSceneController& visit, size_t i) {
  return visit.treatmentBoardList[i]->GetComponent<engine::Image>()->Enabled();
}

// The stored number is what the settings hold on entry; the played one is the index into
// diseaseList the visit must end up with. They differ when the stored number is outside 0 to 2.
struct DiseaseCase {
  int stored;
  int played;
  const char* name;
};

TEST(VisitFlowTest, TheStoredDiseaseIsPlayedAndAnyNumberOutsideTheListPlaysTheFeverAndIsStoredAsIt) {
  // 3 is the first number past the list, 7 lies well past it and -1 lies before it; all three must
  // become 0.
  const DiseaseCase cases[] = {{0, 0, "Fever"}, {1, 1, "Cough"}, {2, 2, "Sore Eyes"},
                               {3, 0, "Fever"}, {7, 0, "Fever"}, {-1, 0, "Fever"}};
  for (const DiseaseCase& c : cases) {
    VisitRig rig(c.stored);
    EXPECT_EQ(rig.Visit().currentDisease, c.played) << c.stored;
    // The replacement must be written back too: after entering with 7 stored, the settings read 0.
    EXPECT_EQ(rig.game.Settings().GetInt("CurrentDisease"), c.played) << c.stored;
    EXPECT_EQ(rig.Visit().diseaseList[static_cast<size_t>(c.played)].name, c.name);
    rig.game.Seconds(1.1);
    EXPECT_TRUE(Near(rig.Visit().rightBoard->transform.LocalPosition(), {-8.285f, -0.0123f, 6.54f})) << c.stored;
    EXPECT_TRUE(Near(rig.Visit().leftBoard->transform.LocalPosition(), {8.11f, -0.0123f, 6.54f})) << c.stored;
    EXPECT_TRUE(rig.Visit().canSelect);
    // Only the cough is heard, and only once.
    rig.game.Seconds(3.0);
    // The count is taken about four seconds in, so a cough that repeated within that time would
    // give more than 1 and fail.
    EXPECT_EQ(rig.game.World().Module<engine::AudioMixer>().Plays().Count("coughSound"), c.played == 1 ? 1u : 0u);
  }
}

TEST(VisitFlowTest, TheBoardListsTheDiseaseAndOnlyItsToolsStandReadyTheFirstOneToBeTaken) {
  for (int disease = 0; disease < 3; ++disease) {
    VisitRig rig(disease);
    MedicineSceneController& visit = rig.Visit();
    const auto& list = visit.tempTreatmentList;
    for (size_t i = 0; i < visit.treatmentBoardList.size(); ++i) {
      // The board can have more rows than the disease has treatments; the rows left over must have
      // empty text.
      EXPECT_EQ(Row(visit, i), i < list.size() ? list[i].name : "") << disease << " row " << i;
      EXPECT_FALSE(Ticked(visit, i));
    }
    std::vector<const SceneObject*> ready;
    // The loop must take each treatment by reference, because the first one is recognised by its
    // address; a copy would never match the front of the list.
    for (const Treatments& t : list) {
      ready.push_back(t.treatmentTool.Get());
      EXPECT_TRUE(t.treatmentTool->ActiveInHierarchy()) << t.name;
      // All the listed tools are visible, but just the first has its collider enabled, and that is
      // what limits taps to it.
      EXPECT_EQ(t.treatmentTool->GetComponent<engine::Collider>()->Enabled(), &t == &list.front()) << t.name;
    }
    int standing = 0;
    // Looks from the other side, at the tools found in the world. The lookup catches a tool of
    // another disease left standing, and the count catches a listed tool that was not found.
    for (const auto* tool : rig.game.World().FindAll<TreatmentToolController>()) {
      ++standing;
      EXPECT_NE(std::find(ready.begin(), ready.end(), &tool->Object()), ready.end()) << tool->Object().Name();
    }
    EXPECT_EQ(standing, static_cast<int>(list.size()));
    // Red eyes only for the eye drops' disease.
    auto* eye = visit.eyeRenderer.front()->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(eye->SharedMaterial(1) == visit.eyeRedMat[1], disease == 2) << disease;
  }
}

TEST(VisitFlowTest, PickingTakesTheToolOnceAndTheOthersWaitUntilItsTreatmentIsOver) {
  VisitRig rig(0);
  rig.game.Seconds(1.1);
  MedicineSceneController& visit = rig.Visit();
  TreatmentToolController& thermometer = rig.Tool(0);
  // The wet cloth waits for its turn: touching it does nothing.
  rig.TapOn(rig.Tool(1).Object());
  // The log line is the sign of an accepted pick, so its absence shows that the tap on the waiting
  // tool was ignored.
  EXPECT_FALSE(engine::DebugLog::Contains("MedicineSelected"));
  rig.TapOn(thermometer.Object());
  EXPECT_FALSE(visit.canSelect);
  EXPECT_EQ(visit.activeTreatment.Get(), &thermometer.Object());
  // Once taken, the tool has no parent, so no other object's movement carries it along.
  EXPECT_EQ(thermometer.Object().Parent(), nullptr);
  for (const auto& eye : visit.eyeRenderer) {
    EXPECT_TRUE(eye->GetComponent<EyeMovementEffect>()->isActive);
    EXPECT_EQ(eye->GetComponent<EyeMovementEffect>()->target.Get(), &thermometer.Object());
  }
  // Out go the boards.
  rig.game.Seconds(1.1);
  // These are the places out of view; the cured cat's test expects the right board at the same
  // point.
  EXPECT_TRUE(Near(visit.rightBoard->transform.LocalPosition(), {-29.77f, -0.009f, 23.57f}));
  EXPECT_TRUE(Near(visit.leftBoard->transform.LocalPosition(), {28.98f, -0.009f, 14.97f}));
  // Adds one for each log line that is exactly this text. Counting after the boards have left
  // gives a second pick time to show up as 2.
  int selected = 0;
  for (const auto& line : engine::DebugLog::Lines()) selected += line.text == "MedicineSelected";
  EXPECT_EQ(selected, 1);
}

TEST(VisitFlowTest, TheGlassLeavesTheEyesAtRest) {
  VisitRig rig(1);
  // The glass is third on the cough's list, so the two treatments before it have to be played
  // first. The second after each lets the boards come back before the next tool is touched.
  rig.TreatAndWait(0);
  rig.game.Seconds(1.0);
  rig.TreatAndWait(1);
  rig.game.Seconds(1.0);
  rig.TapOn(rig.Tool(2).Object());
  // Without this check the test could pass for the wrong reason: if the tap had missed, the eyes
  // would be at rest as well.
  ASSERT_EQ(rig.Visit().activeTreatment->Name(), "Glass");
  for (const auto& eye : rig.Visit().eyeRenderer) EXPECT_FALSE(eye->GetComponent<EyeMovementEffect>()->isActive);
}

TEST(VisitFlowTest, EachTreatmentIsTickedAtOnceAndTheNextToolIsOfferedWhenTheCatIsDone) {
  VisitRig rig(0);
  rig.game.Seconds(1.1);
  MedicineSceneController& visit = rig.Visit();
  ASSERT_TRUE(visit_gestures::Treat(rig.hand, rig.Tool(0)));
  // No time is run between the gesture and these checks, so the tick, the count and the resting
  // eyes cannot depend on the wait that follows.
  EXPECT_TRUE(Ticked(visit, 0));
  EXPECT_EQ(visit.activityCounter, 1);
  for (const auto& eye : visit.eyeRenderer) EXPECT_FALSE(eye->GetComponent<EyeMovementEffect>()->isActive);
  auto* cloth = rig.Tool(1).Object().GetComponent<engine::Collider>();
  // With the 0.3 s further down this brackets the 12 s wait: at 11.8 s the cloth is still locked,
  // at 12.1 s it can be taken.
  rig.game.Seconds(11.8);
  EXPECT_FALSE(cloth->Enabled()) << "the cat keeps the thermometer for 12 s";
  EXPECT_FALSE(visit.canSelect);
  rig.game.Seconds(0.3);
  EXPECT_TRUE(cloth->Enabled());
  EXPECT_TRUE(visit.canSelect);
  // The tool is free as soon as the wait ends, but the camera needs this further second to be back
  // at its place.
  rig.game.Seconds(1.0);
  EXPECT_TRUE(Near(rig.View().Object().transform.LocalPosition(), {-63.29f, 8.189f, 37.54f}));
  EXPECT_TRUE(Near(rig.View().Object().transform.LocalEulerAngles(), {0, 180, 0}, 0.05f));
}

TEST(VisitFlowTest, AReportOfATreatmentOnNoRowCountsNothing) {
  VisitRig rig(0);
  // No row of the fever has this name, so the report must neither raise the counter nor tick a
  // row.
  rig.Visit().ActivityCompleted(0.5f, "Brush Teeth");
  EXPECT_EQ(rig.Visit().activityCounter, 0);
  for (size_t i = 0; i < rig.Visit().treatmentBoardList.size(); ++i) EXPECT_FALSE(Ticked(rig.Visit(), i));
}

// The done field is the number of treatments finished when the hint is due. The last one treated
// is therefore tool done - 1, and the hint belongs to the tool at index done.
struct HintCase {
  int disease;
  int done;
  MedicineHint hint;
};

TEST(VisitFlowTest, TheNextToolsHintShowsMomentsAfterTheBoardsComeBack) {
  const HintCase cases[] = {{0, 1, &UIManangerMedicine::Towelindication},
                            {0, 2, &UIManangerMedicine::MedicineIndication},
                            {0, 3, &UIManangerMedicine::waterIndication},
                            {1, 1, &UIManangerMedicine::SpoonIndication},
                            {1, 2, &UIManangerMedicine::waterIndication}};
  for (const HintCase& c : cases) {
    VisitRig rig(c.disease);
    // Treatments before the last are played with their full waits; the last is treated by hand
    // below so that the time can be measured from it. With done at 3, tools 0 and 1 are played
    // here and tool 2 is timed.
    for (int i = 0; i < c.done - 1; ++i) {
      rig.TreatAndWait(i);
      rig.game.Seconds(1.0);
    }
    TreatmentToolController& last = rig.Tool(c.done - 1);
    // Read before the gesture, so the tool is not needed again after it has been used.
    const float wait = last.Profile().wait;
    ASSERT_TRUE(visit_gestures::Treat(rig.hand, last));
    // The hint must come between 0.5 s and 0.7 s after the wait ends. Checking both sides shows
    // that it is neither immediate nor missing.
    rig.game.Seconds(wait + 0.5);
    EXPECT_FALSE(Shown(rig.Ui().*c.hint)) << c.disease << "/" << c.done;
    rig.game.Seconds(0.2);
    EXPECT_TRUE(Shown(rig.Ui().*c.hint)) << c.disease << "/" << c.done;
  }
}

TEST(VisitFlowTest, ToolsWithAHintOfTheirOwnShowItASecondAfterTheVisitOpens) {
  const std::pair<int, MedicineHint> cases[] = {{0, &UIManangerMedicine::Thermometerindication},
                                                {1, &UIManangerMedicine::StethoscopeIndication},
                                                {2, &UIManangerMedicine::EyeDropIndication}};
  for (const auto& [disease, hint] : cases) {
    VisitRig rig(disease);
    // The checks at 0.9 s and 1.1 s bracket the one-second delay; the rig has already run two
    // frames before this.
    rig.game.Seconds(0.9);
    EXPECT_FALSE(Shown(rig.Ui().*hint)) << disease;
    rig.game.Seconds(0.2);
    EXPECT_TRUE(Shown(rig.Ui().*hint)) << disease;
  }
}

TEST(VisitFlowTest, AToolPickedBeforeItsHintComesNeverShowsIt) {
  VisitRig rig(0);
  rig.game.Seconds(0.5);
  rig.TapOn(rig.Tool(0).Object());
  // Looks after every frame, because a hint that flashed up briefly would be missed by one check
  // at the end.
  for (int frame = 0; frame < 120; ++frame) {
    rig.game.Frames(1);
    ASSERT_FALSE(Shown(rig.Ui().Thermometerindication)) << frame;
  }
  ASSERT_TRUE(visit_gestures::Treat(rig.hand, rig.Tool(0)));
  // The limit of 13 s leaves a second beyond the thermometer's 12 s wait.
  ASSERT_TRUE(rig.game.Runner().RunUntil([&] { return rig.Visit().canSelect; }, 13.0));
  // The towel's hint is still hidden 0.5 s after the wait, so picking at 0.3 s comes before it is
  // due.
  rig.game.Seconds(0.3);
  rig.TapOn(rig.Tool(1).Object());
  for (int frame = 0; frame < 120; ++frame) {
    rig.game.Frames(1);
    ASSERT_FALSE(Shown(rig.Ui().Towelindication)) << frame;
  }
}

TEST(VisitFlowTest, TheCuredCatGetsItsCloseUpItsSparklesAndTheDoneButtonWhileTheBoardsStayAway) {
  VisitRig rig(1);
  rig.CureAll();
  MedicineSceneController& visit = rig.Visit();
  EXPECT_EQ(visit.activityCounter, 3);
  EXPECT_TRUE(Near(rig.View().Object().transform.LocalPosition(), {-64.21f, 7.0f, 19.0f}));
  EXPECT_TRUE(Shown(rig.Ui().doneButton));
  // Either sign will do, since particles can still be alive after the system has stopped playing.
  EXPECT_TRUE(visit.healingParticles->IsPlaying() || visit.healingParticles->LiveCount() > 0);
  EXPECT_FALSE(visit.canSelect);
  EXPECT_TRUE(Near(visit.rightBoard->transform.LocalPosition(), {-29.77f, -0.009f, 23.57f}));
}

TEST(VisitFlowTest, RedEyesClearWhenTheEyeDropsTreatmentIsOverNotWhenTheDropsLand) {
  VisitRig rig(2);
  MedicineSceneController& visit = rig.Visit();
  auto* eye = visit.eyeRenderer.front()->GetComponent<engine::MeshRenderer>();
  ASSERT_EQ(eye->SharedMaterial(1), visit.eyeRedMat[1]);
  ASSERT_TRUE(visit_gestures::Treat(rig.hand, rig.Tool(0)));
  // The treatment lasts about 6 s: the eyes must still be red at 5.9 s and clear at 6.1 s,
  // although the drops landed at the start.
  rig.game.Seconds(5.9);
  EXPECT_EQ(eye->SharedMaterial(1), visit.eyeRedMat[1]);
  rig.game.Seconds(0.2);
  // Every material slot must hold the plain material, not just slot 1, where the red one was seen.
  for (int slot = 0; slot < eye->MaterialCount(); ++slot) EXPECT_EQ(eye->SharedMaterial(slot), visit.eyeRedMat[0]);
}

TEST(VisitFlowTest, ZoomBringsTheBoardUpLargeAndBackAsItWas) {
  VisitRig rig(0);
  rig.game.Seconds(1.1);
  SceneObject& board = TaskBoardManager::instance->Object();
  // The same button zooms in and out, so each press has to be followed by enough time for the move
  // to finish.
  ASSERT_TRUE(testing_support::PressButton(rig.game, "ZoomButton"));
  rig.game.Seconds(1.1);
  EXPECT_TRUE(TaskBoardManager::instance->isZoomed);
  EXPECT_NEAR(board.transform.LocalScale().x, 2.7f, 1e-3f);
  // The anchored position has two components; a zero third one lets Near compare it.
  EXPECT_TRUE(Near(Vec3(board.GetComponent<engine::RectBox>()->AnchoredPosition(), 0.0f), Vec3(0.0f)));
  ASSERT_TRUE(testing_support::PressButton(rig.game, "ZoomButton"));
  rig.game.Seconds(1.1);
  EXPECT_FALSE(TaskBoardManager::instance->isZoomed);
  EXPECT_TRUE(Near(Vec3(board.GetComponent<engine::RectBox>()->AnchoredPosition(), 0.0f), {412, 876, 0}));
  EXPECT_NEAR(board.transform.LocalScale().x, 1.0f, 1e-3f);
  // The board normally hangs tilted about the z axis, and the way back must restore that tilt
  // along with place and size.
  EXPECT_TRUE(Near(board.transform.EulerAngles(), {0, 0, 11.462f}, 0.01f));
}

TEST(VisitFlowTest, TheEntrysOverlayGoesAwayASecondIn) {
  VisitRig rig(0);
  // The overlay is still up after the two frames the rig runs, which shows that it was there to go
  // away.
  EXPECT_TRUE(Shown(rig.Ui().InGameLoading));
  rig.game.Seconds(1.1);
  EXPECT_FALSE(Shown(rig.Ui().InGameLoading));
}

}  // namespace
