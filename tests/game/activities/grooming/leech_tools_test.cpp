/*
 * Plays the plucker and the magnifier against each other with presses, moves and releases on a
 * small rig, and checks how each controller locks its partner while it is held. The controllers
 * meet through the static LeechesToolsLink::live, which the rig points at its own link; two tests
 * then clear it or swap a tool in it to see how dragging goes on without a partner. A press picks
 * a tool up, moves drag it, and a release sends it back to its start and frees the other. The last
 * test puts the paw plucker controller on the plain grooming rig instead.
 */
#include <gtest/gtest.h>

#include "game/activities/grooming/LeechesLinks.h"
#include "game/activities/grooming/MagnifierGlassController.h"
#include "game/activities/grooming/PluckerCollisionControllerPaw.h"
#include "game/activities/grooming/PluckerController.h"
#include "tests/support/expected_errors.h"
#include "tests/game/activities/grooming/grooming_rig.h"

namespace {

using grooming_rig::GroomingRig;
using grooming_rig::SceneObject;
using grooming_rig::Vec3;

// The leech activity's two tools side by side, each with its controller on it, the glass
// with a trigger that finds leeches, and the two hints.
struct LeechRig : GroomingRig {
  LeechRig()
      : pluckerTool(Tool("Plucker", "Plucker", {-2, 0, 10})),
        glassTool(Tool("Magnifier", "Magnifier", {2, 0, 10})),
        plucker(pluckerTool.AddComponent<PluckerController>()),
        glass(glassTool.AddComponent<MagnifierGlassController>()),
        activityLink(activity.AddComponent<LeechesToolsLink>()) {
    glassTool.GetComponent<engine::BoxCollider>()->SetTrigger(true);
    // The casts give the braced list a single element type; pointers to two different controller
    // classes would not deduce one.
    for (ToolDragCycle* tool : {static_cast<ToolDragCycle*>(&plucker), static_cast<ToolDragCycle*>(&glass)})
      tool->restrictionMovement = {-5, 5, -5, 5, 0, 20};
    glass.indication = &World().CreateObject("MagnifierIndication");
    glass.pluckerIndication = &World().CreateObject("PluckerIndication");
    glass.pluckerIndication->SetActive(false);
    activityLink.plucker = &pluckerTool;
    activityLink.magnifier = &glassTool;
    // Has to be set before the first press: with no live link, holding one tool leaves the other
    // free to move.
    LeechesToolsLink::live = &activityLink;
  }

  LeechPickLink& Leech(Vec3 position) {
    SceneObject& leech = Tool("Leech", "Leeches", position, Vec3(0.3f));
    return leech.AddComponent<LeechPickLink>();
  }

  // The references are bound in this order, so both tools must stay above the controllers, which
  // are added to them.
  SceneObject& pluckerTool;
  SceneObject& glassTool;
  PluckerController& plucker;
  MagnifierGlassController& glass;
  LeechesToolsLink& activityLink;
};

TEST(LeechToolsTest, WhileOneToolIsHeldTheOtherStaysWhereItIs) {
  LeechRig rig;
  rig.Press({-2, 0, 10});
  ASSERT_EQ(rig.plucker.currentMoveAbleObject.Get(), &rig.pluckerTool);
  EXPECT_FALSE(rig.glass.CanMove);
  rig.MoveTo({2, 0, 10});
  // A glass that had answered the finger passing over it would now follow it up to (2, 1, 10).
  rig.MoveTo({2, 1, 10});
  EXPECT_EQ(rig.glassTool.transform.Position(), Vec3(2, 0, 10)) << "dragged across, the glass does not answer";
  rig.Release({2, 1, 10});
  EXPECT_TRUE(rig.glass.CanMove);

  rig.Press({2, 0, 10});
  ASSERT_EQ(rig.glass.currentMoveAbleObject.Get(), &rig.glassTool);
  EXPECT_FALSE(rig.plucker.CanMove);
  rig.MoveTo({-2, 0, 10});
  rig.MoveTo({-2, 1, 10});
  EXPECT_EQ(rig.pluckerTool.transform.Position(), Vec3(-2, 0, 10));
  rig.Release({-2, 1, 10});
  EXPECT_TRUE(rig.plucker.CanMove);
  // The glass was let go at (-2, 1, 10), so this shows the release sending it home.
  EXPECT_EQ(rig.glassTool.transform.Position(), Vec3(2, 0, 10));
}

TEST(LeechToolsTest, ALeechUnderTheGlassMayBePlucked) {
  LeechRig rig;
  LeechPickLink& first = rig.Leech({2, 3, 10});
  LeechPickLink& second = rig.Leech({-2, 3, 10});

  rig.Press({2, 0, 10});
  rig.MoveTo({2, 3, 10});
  rig.game.Frames(2);
  EXPECT_TRUE(first.canPick);
  EXPECT_FALSE(rig.glass.indication->ActiveSelf());
  EXPECT_TRUE(rig.glass.pluckerIndication->ActiveSelf());
  EXPECT_TRUE(rig.glass.firstTime);

  // Without this the hint would still be hidden from the first leech, and a second hiding would go
  // unnoticed.
  rig.glass.indication->SetActive(true);  // shown again by the activity
  rig.MoveTo({-2, 3, 10});
  rig.game.Frames(2);
  EXPECT_FALSE(first.canPick) << "left behind by the glass";
  EXPECT_TRUE(second.canPick);
  EXPECT_TRUE(rig.glass.indication->ActiveSelf()) << "the hints change at the first leech only";
  rig.Release({-2, 3, 10});
}

TEST(LeechToolsTest, WithoutTheLeechActivityTheToolsAreOnlyDragged) {
  LeechRig rig;
  LeechesToolsLink::live.Reset();
  rig.Press({-2, 0, 10});
  // With a live link this would be false, since the plucker is in hand.
  EXPECT_TRUE(rig.glass.CanMove);
  rig.MoveTo({-1, 0, 10});
  EXPECT_NEAR(rig.pluckerTool.transform.Position().x, -1.0f, 1e-3);
  rig.Release({-1, 0, 10});
  EXPECT_EQ(rig.pluckerTool.transform.Position(), Vec3(-2, 0, 10));
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);
}

TEST(LeechToolsTest, AToolWithoutItsPartnersControllerIsReportedAndStillHeld) {
  testing_support::ExpectErrorLines({
      "Exception in Step of PluckerController on 'Plucker': the leech tool 'NotAGlass' carries no drag controller",
  });
  LeechRig rig;
  // The link still names a partner, but one without a controller to lock, which makes the press
  // throw inside the plucker's step.
  rig.activityLink.magnifier = &rig.World().CreateObject("NotAGlass");
  rig.Press({-2, 0, 10});
  EXPECT_EQ(rig.plucker.currentMoveAbleObject.Get(), &rig.pluckerTool);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "NotAGlass"));
  rig.MoveTo({-1, 0, 10});
  EXPECT_NEAR(rig.pluckerTool.transform.Position().x, -1.0f, 1e-3) << "the next frame drags as usual";
  rig.Release({-1, 0, 10});
}

TEST(LeechToolsTest, ThePawPluckerNamesItsToolAndHidesTheGestureHint) {
  GroomingRig rig;
  rig.activity.AddComponent<PluckerCollisionControllerPaw>();
  // The object's name differs from the second argument, so the log line below can only match if
  // the object's own name is written.
  rig.Tool("Tweezers", "Plucker", {0, 0, 10});
  rig.Press({0, 0, 10});
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Info, "Tweezers name of the mvable object "));
  EXPECT_FALSE(rig.ui.InfinityIndication->ActiveSelf());
  rig.Release({0, 0, 10});
}

}  // namespace
