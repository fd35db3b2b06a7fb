/*
 * Runs visits with pieces missing from their setup and checks that the failure is logged while the
 * visit carries on. The same rig also covers the sound setting and the eye's limits. Faults and
 * settings go in through a function handed to VisitRig, and the expected error lines are announced
 * before the rig is built, because some are logged during its construction. CureAll then plays the
 * treatments and the done button ends the visit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio.h"
#include "engine/colliders.h"
#include "engine/settings_store.h"
#include "game/medical/EyeMovementEffect.h"
#include "tests/support/expected_errors.h"
#include "tests/game/medical/visit_rig.h"
#include "tests/support/ui_driver.h"

namespace {

using engine::SceneObject;
using medical_testing::VisitRig;

bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

TEST(VisitFaultsTest, EyesWithoutTheirRedLooksStillLetTheCatBeCuredToTheEnd) {
  testing_support::ExpectErrorLines({
      "Reddening the eyes: ",
      "Clearing the red eyes: ",
  });
  // With no red materials, both reddening the eyes at the start and clearing them later fail.
  VisitRig rig(2, [](MedicineSceneController& visit) { visit.eyeRedMat.clear(); });
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "Reddening the eyes"));
  // The tools have to stand ready although an error came up during setup: one failed step must not
  // stop the others.
  for (const Treatments& t : rig.Visit().tempTreatmentList) EXPECT_TRUE(t.treatmentTool->ActiveInHierarchy()) << t.name;
  rig.CureAll();
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "Clearing the red eyes"));
  EXPECT_TRUE(Shown(rig.Ui().doneButton));
}

TEST(VisitFaultsTest, ABoardWithTooFewRowsIsAnErrorAndEveryToolStillStandsReady) {
  testing_support::ExpectErrorLines({"Writing a treatment on the board: "});
  // This visit has at least four treatments, so with two rows the third already has nowhere to be
  // written.
  VisitRig rig(0, [](MedicineSceneController& visit) { visit.treatmentBoardList.resize(2); });
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "Writing a treatment on the board"));
  for (const Treatments& t : rig.Visit().tempTreatmentList) EXPECT_TRUE(t.treatmentTool->ActiveInHierarchy()) << t.name;
  EXPECT_TRUE(rig.Visit().canSelect);
}

TEST(VisitFaultsTest, DoneLeavesForTheSalonEvenWithoutTheSalonsManagers) {
  testing_support::ExpectErrorLines({"Marking the return to the level: the reference is not set"});
  VisitRig rig(1);
  // The salon here is a bare object without managers, so marking the return finds its reference
  // unset, yet the scene change must still happen.
  rig.game.World().Scenes().Register("MainScene", 2, [](engine::Scene& scene) { scene.CreateObject("Salon"); });
  rig.CureAll();
  ASSERT_TRUE(testing_support::PressButton(rig.game, "DoneButton"));
  // The button hides and the closing sound plays on the press itself. The change of scene comes
  // later, within 1.1 s.
  EXPECT_FALSE(Shown(rig.Ui().doneButton));
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "Marking the return to the level"));
  EXPECT_EQ(rig.game.World().Module<engine::AudioMixer>().Plays().Count("levelCompleteSound"), 1u);
  rig.game.Seconds(1.1);
  EXPECT_EQ(rig.game.World().ActiveScene().Name(), "MainScene");
}

struct SoundCase {
  int disease;
  // Names of clips that have to be logged exactly once with sound on and not at all with it off.
  std::vector<const char*> clips;
};

// The cough, the syrup's pour and the drink, and the eye drops, each heard once, from
// the visit's own sources and the cat's animation events; none with sound effects off.
TEST(VisitFaultsTest, WithSoundOffTheVisitsOwnSourcesStaySilent) {
  testing_support::ExpectErrorLines({"Marking the return to the level: the reference is not set"});
  const SoundCase cases[] = {{1, {"coughSound", "syrapSound", "syrpDrinksoud", "levelCompleteSound"}},
                             {2, {"EyeDropsound", "levelCompleteSound"}}};
  for (const SoundCase& c : cases) {
    // 0 leaves sound on and 1 turns it off, so both settings run the same visit and differ only in
    // the expected counts.
    for (const int sound : {0, 1}) {
      medical_testing::VisitRig rig(
          c.disease, [sound](MedicineSceneController& visit) { visit.GetWorld().Settings().SetInt("Sound", sound); });
      rig.CureAll();
      ASSERT_TRUE(testing_support::PressButton(rig.game, "DoneButton"));
      const engine::PlayLog& plays = rig.game.World().Module<engine::AudioMixer>().Plays();
      for (const char* clip : c.clips)
        EXPECT_EQ(plays.Count(clip), sound == 0 ? 1u : 0u) << clip << " with Sound " << sound;
    }
  }
}

// The eye's limits hold its turn up and down alike: a tool above the eye turns it up.
TEST(VisitFaultsTest, AnEyeTurnsUpTowardsAToolAboveItAndDownTowardsOneBelow) {
  // 4 units of rise over about 6 of distance is an angle of roughly 34 degrees, tried once upwards
  // and once downwards.
  for (const float rise : {4.0f, -4.0f}) {
    VisitRig rig(0);
    SceneObject& eye = *rig.Visit().eyeRenderer.front();
    SceneObject& tool = rig.game.World().CreateObject("Above or below");
    // In front of the cat, a little off to the side, higher or lower than the eye.
    tool.transform.SetPosition(eye.transform.Position() + engine::Vec3(0.5f, rise, -6.0f));
    rig.Visit().EyeMovementEnabler(&tool, true);
    // Gives the eye frames in which to turn before its angle is read.
    rig.game.Frames(2);
    auto* look = eye.GetComponent<EyeMovementEffect>();
    float pitch = eye.transform.LocalEulerAngles().x;
    // Brings angles from the upper half of the circle below zero so they can be compared with the
    // limits: 350 becomes -10, while 20 stays 20.
    if (pitch >= 180.0f) pitch -= 360.0f;
    if (rise > 0)
      EXPECT_LT(pitch, 0.0f) << "a turn up reads below zero";
    else
      EXPECT_GT(pitch, 0.0f);
    // The small margin allows for rounding when the rotation is read back as angles.
    EXPECT_GE(pitch, look->minimumX - 0.01f);
    EXPECT_LE(pitch, look->maximumX + 0.01f);
  }
}

}  // namespace
