/*
 * Puts the grooming tools' drag controllers through the cycle they share as ToolDragCycle: pick a
 * tool by its tag, carry it under the finger at its own depth, clamp it to a box, and put it back
 * on the lift. Rules that hold for the whole family run over a table of controllers, with a fresh
 * rig for each. Rules of the shared cycle, such as clamping and freezing, are tried mostly on the
 * tube controller. The state to watch is currentMoveAbleObject together with CanPick: a held tool
 * goes with CanPick false, and a finished lift clears the one and restores the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/activities/grooming/BasicMovementController.h"
#include "game/activities/grooming/MagnifierGlassController.h"
#include "game/activities/grooming/NailCutterMovementController.h"
#include "game/activities/grooming/PluckerCollisionControllerPaw.h"
#include "game/activities/grooming/PluckerController.h"
#include "game/activities/grooming/ShowerMovementController.h"
#include "game/activities/grooming/TubeCleaningController.h"
#include "kits/tween/transform_tweens.h"
#include "tests/game/activities/grooming/grooming_rig.h"

namespace {

using grooming_rig::GroomingRig;
using grooming_rig::SceneObject;
using grooming_rig::Vec3;

// One row for each controller, with the tag it picks and the two ways in which the controllers
// differ. The table tests derive their expectations from these flags, so a row has to match its
// controller.
struct Member {
  const char* name;
  const char* tag;
  bool gated;        // by UIManager.TouchInput
  bool allHits;      // looks past the nearest hit
  // A plain function pointer, so a row can build its controller on whichever object the test's rig
  // offers.
  ToolDragCycle& (*add)(SceneObject&);
};

// Returns the new component as its base type, which gives every instance the same signature and
// lets them share one table column.
template <class C>
ToolDragCycle& Add(SceneObject& on) {
  return on.AddComponent<C>();
}

// Two controllers answer to the "Plucker" tag, so a tag doesn't identify a row; failure messages
// use the name. A controller added here is taken through each test that loops over the table.
const Member kMembers[] = {
    {"BasicMovementController", "Player", false, false, Add<BasicMovementController>},
    {"ShowerMovementController", "Shower", true, true, Add<ShowerMovementController>},
    {"PluckerController", "Plucker", true, true, Add<PluckerController>},
    {"PluckerCollisionControllerPaw", "Plucker", true, true, Add<PluckerCollisionControllerPaw>},
    {"TubeCleaningController", "Tube", false, true, Add<TubeCleaningController>},
    {"NailCutterMovementController", "NailCutter", true, true, Add<NailCutterMovementController>},
    {"MagnifierGlassController", "Magnifier", false, true, Add<MagnifierGlassController>},
};

// A box that lets the tool go anywhere near the camera.
RestrictionMovement Roomy() { return {-100, 100, -100, 100, -100, 100}; }

// Matches the whole text of an Info line, so "2" is not found inside "12". Older lines count too,
// which is why a test clears the log before it asks again.
bool LoggedLine(const std::string& text) {
  for (const engine::LogLine& line : engine::DebugLog::Lines())
    if (line.level == engine::LogLevel::Info && line.text == text) return true;
  return false;
}

// Compares local positions, which equal world positions for a tool without a parent. The small
// tolerance absorbs the rounding of going to the screen and back.
void ExpectAt(const SceneObject& tool, Vec3 expected, const std::string& what) {
  const Vec3 at = tool.transform.LocalPosition();
  EXPECT_NEAR(at.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(at.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(at.z, expected.z, 1e-3) << what;
}

TEST(ToolDragTest, EveryMemberPicksItsToolDragsItAtItsDepthAndPutsItBack) {
  for (const Member& member : kMembers) {
    GroomingRig rig;
    ToolDragCycle& controller = member.add(rig.activity);
    controller.restrictionMovement = Roomy();
    // The other tool is a "Tube", except for the tube controller itself, which gets a "Shower", so
    // the tags differ in every row.
    SceneObject& other = rig.Tool("Other", member.tag == std::string("Tube") ? "Shower" : "Tube", {3, 0, 10});
    SceneObject& tool = rig.Tool("Tool", member.tag, {0, 0, 10});
    const std::string name = member.name;

    rig.Press({3, 0, 10});
    EXPECT_FALSE(controller.currentMoveAbleObject) << name << " takes no tool of another tag";
    rig.game.Release(rig.ScreenOf({3, 0, 10}));

    // The touch is off the tool's centre, and the centre moves to the finger in the same frame:
    // the grab offset is not kept.
    rig.Press({0.3f, 0.2f, 10});
    ASSERT_EQ(controller.currentMoveAbleObject.Get(), &tool) << name;
    EXPECT_FALSE(controller.CanPick) << name;
    EXPECT_EQ(controller.initialPosition, Vec3(0, 0, 10)) << name;
    ExpectAt(tool, {0.3f, 0.2f, 10}, name + " follows from the frame it is picked");

    for (Vec3 finger : {Vec3(2, 1, 10), Vec3(-3, 4, 10), Vec3(5, -2, 10)}) {
      rig.MoveTo(finger);
      ExpectAt(tool, finger, name + " under the finger");
      EXPECT_NEAR(rig.DepthOf(tool), 10.0f, 1e-3) << name << " keeps its distance from the camera";
    }
    // The finger now lies over the other tool, which must be neither taken nor moved.
    rig.MoveTo({3, 0, 10});
    EXPECT_EQ(controller.currentMoveAbleObject.Get(), &tool) << name << " holds one tool at a time";
    ExpectAt(other, {3, 0, 10}, name + ": the other tool stays");

    rig.Release({3, 0, 10});
    // Compared exactly, because the position saved at the pick is written back and not worked out
    // again from the screen.
    EXPECT_EQ(tool.transform.LocalPosition(), Vec3(0, 0, 10)) << name << " snaps back exactly";
    EXPECT_FALSE(controller.currentMoveAbleObject) << name;
    EXPECT_TRUE(controller.CanPick) << name;
  }
}

TEST(ToolDragTest, OfTwoToolsUnderTheFingerTheFirstHitIsTaken) {
  for (const Member& member : kMembers) {
    GroomingRig rig;
    ToolDragCycle& controller = member.add(rig.activity);
    controller.restrictionMovement = Roomy();
    // Nearer than both tools and without a matching tag, so it tells a controller that looks
    // through all hits from one that stops at the first.
    SceneObject& blocker = rig.Tool("Blocker", "Untagged", {0, 0, 6}, Vec3(0.5f));
    SceneObject& front = rig.Tool("Front", member.tag, {0, 0, 10});
    SceneObject& back = rig.Tool("Back", member.tag, {0, 0, 14});
    const std::string name = member.name;

    rig.Press({0, 0, 10});
    if (member.allHits) {
      EXPECT_EQ(controller.currentMoveAbleObject.Get(), &front) << name << " looks past what is not its tool";
      // Blocker, front and back tool make three hits. With the blocker switched off, the same
      // press logs two.
      EXPECT_TRUE(LoggedLine("3")) << name << " logs the number of hits";
    } else {
      EXPECT_FALSE(controller.currentMoveAbleObject) << name << " only looks at the nearest thing";
    }
    rig.Release({0, 0, 10});

    blocker.SetActive(false);
    // Cleared so that a "2" found below can only come from the next press.
    engine::DebugLog::Clear();
    rig.Press({0, 0, 10});
    EXPECT_EQ(controller.currentMoveAbleObject.Get(), &front) << name;
    rig.MoveTo({1, 1, 10});
    ExpectAt(back, {0, 0, 14}, name + ": the tool behind stays");
    EXPECT_EQ(LoggedLine("2"), member.allHits) << name;
    rig.Release({1, 1, 10});
  }
}

TEST(ToolDragTest, TheBoxHoldsEachAxisOnItsOwnSoTheToolSlidesAlongItsEdge) {
  GroomingRig rig;
  auto& controller = rig.activity.AddComponent<TubeCleaningController>();
  controller.restrictionMovement = {-1, 1, -0.5f, 0.5f, 9, 12};
  SceneObject& tube = rig.Tool("Tube", "Tube", {0, 0, 10});

  rig.Press({0, 0, 10});
  // The finger at x = 4 is clamped to 1, while y stays free between -0.5 and 0.5. Stopping the
  // whole move when one axis is outside would lose the slide that the next step checks.
  rig.MoveTo({4, 0, 10});
  ExpectAt(tube, {1, 0, 10}, "held at the right edge");
  rig.MoveTo({4, 0.3f, 10});
  ExpectAt(tube, {1, 0.3f, 10}, "sliding up along it while the finger is outside");
  rig.MoveTo({4, 3, 10});
  ExpectAt(tube, {1, 0.5f, 10}, "in the corner");
  // x is back inside and follows to -0.2 at once, although y = 3 is still held at 0.5.
  rig.MoveTo({-0.2f, 3, 10});
  ExpectAt(tube, {-0.2f, 0.5f, 10}, "along the top edge");
  rig.Release({-0.2f, 3, 10});
  EXPECT_EQ(tube.transform.LocalPosition(), Vec3(0, 0, 10));

  // A box in front of the tool pulls it forward; the depth it then keeps is the new one.
  controller.restrictionMovement = {-1, 1, -1, 1, 11, 12};
  rig.Press({0, 0, 10});
  // Depth 10 lies below the box's lowest 11, so the pick itself lifts the tool to 11. The place to
  // return to was saved before that clamp and stays at 10.
  ExpectAt(tube, {0, 0, 11}, "pulled into the box");
  rig.MoveTo({0.5f, 0, 11});
  ExpectAt(tube, {0.5f, 0, 11}, "dragged at its new depth");
  rig.Release({0.5f, 0, 11});
  EXPECT_EQ(tube.transform.LocalPosition(), Vec3(0, 0, 10)) << "back to where it was picked, whatever the box did";
}

TEST(ToolDragTest, WhatTheSceneMaySwitchOff) {
  GroomingRig rig;
  auto& controller = rig.activity.AddComponent<TubeCleaningController>();
  controller.restrictionMovement = {-1, 1, -1, 1, 9, 11};
  SceneObject& tube = rig.Tool("Tube", "Tube", {0, 0, 10});
  SceneObject& holder = rig.World().CreateObject("Holder");
  holder.transform.SetPosition({0, 0, 5});

  controller.canRestrict = false;
  rig.Press({0, 0, 10});
  // Far outside the box of 1 in x and y, so arriving there shows that the box is ignored.
  rig.MoveTo({4, 3, 10});
  ExpectAt(tube, {4, 3, 10}, "unrestricted, it follows the finger anywhere");
  // Changed while the tool is held: the lift is what reads it, not the pick.
  controller.canMoveBackToPosition = false;
  rig.Release({4, 3, 10});
  ExpectAt(tube, {4, 3, 10}, "stays where it was let go");
  EXPECT_TRUE(controller.CanPick);

  // Unrestricted, the tool is placed in the world even when it has a parent.
  tube.SetParent(&holder);
  rig.Press({4, 3, 10});
  rig.MoveTo({4.5f, 3, 10});
  EXPECT_NEAR(tube.transform.Position().x, 4.5f, 1e-3);
  // The holder stands at z = 5, so world depth 10 is local 5. Had the world point been written as
  // a local one, the tube would lie at depth 15.
  EXPECT_NEAR(tube.transform.LocalPosition().z, 5.0f, 1e-3);
  rig.Release({4.5f, 3, 10});
}

TEST(ToolDragTest, ReleaseKillsTheToolsTweens) {
  GroomingRig rig;
  auto& controller = rig.activity.AddComponent<TubeCleaningController>();
  controller.restrictionMovement = Roomy();
  SceneObject& tube = rig.Tool("Tube", "Tube", {0, 0, 10});
  rig.Press({0, 0, 10});
  // Started during the hold and aimed at y = 5. Left running, it would carry the tube away again
  // after the lift had put it back.
  tween::MoveLocal(tube.transform, Vec3(0, 5, 10), 1.0f);
  rig.Release({0, 0, 10});
  // Outlasts the 1 second tween, so a surviving one would have reached its end.
  rig.game.Seconds(1.5);
  EXPECT_EQ(tube.transform.LocalPosition(), Vec3(0, 0, 10));
}

TEST(ToolDragTest, AFrozenControllerKeepsItsToolAndLetsGoAtTheFirstLiftAfter) {
  struct Case {
    const char* what;
    // Takes a flag so the same entry both freezes and thaws. The lambdas capture nothing, which is
    // what lets them convert to this pointer.
    void (*freeze)(ToolDragCycle&, bool frozen);
  };
  const Case cases[] = {
      {"CanMove", [](ToolDragCycle& c, bool frozen) { c.CanMove = !frozen; }},
      {"the component switched off", [](ToolDragCycle& c, bool frozen) { c.SetEnabled(!frozen); }},
  };
  for (const Case& c : cases) {
    GroomingRig rig;
    auto& controller = rig.activity.AddComponent<TubeCleaningController>();
    controller.restrictionMovement = Roomy();
    SceneObject& tube = rig.Tool("Tube", "Tube", {0, 0, 10});
    rig.Press({0, 0, 10});
    rig.MoveTo({1, 0, 10});
    c.freeze(controller, true);
    rig.MoveTo({2, 2, 10});
    ExpectAt(tube, {1, 0, 10}, std::string(c.what) + ": the held tool stays put");
    // The lift goes unnoticed while frozen, so the tool is neither put back nor released.
    rig.Release({2, 2, 10});
    EXPECT_EQ(controller.currentMoveAbleObject.Get(), &tube) << c.what << ": still held after the lift";
    ExpectAt(tube, {1, 0, 10}, c.what);

    c.freeze(controller, false);
    rig.game.Frames(2);
    // The tube lies at x = 1, so this touch at x = -2 needs no hit on it: it is still held and
    // simply follows.
    rig.Press({-2, 0, 10});
    ExpectAt(tube, {-2, 0, 10}, std::string(c.what) + ": the next touch drags the tool it still holds");
    rig.Release({-2, 0, 10});
    // It returns to where it was first picked, not to (1, 0, 10) where the freeze had left it.
    EXPECT_EQ(tube.transform.LocalPosition(), Vec3(0, 0, 10)) << c.what;
    EXPECT_TRUE(controller.CanPick) << c.what;
  }
}

TEST(ToolDragTest, TheHiddenTouchInputStopsOnlyTheToolsOfTheTouchInput) {
  for (const Member& member : kMembers) {
    GroomingRig rig;
    ToolDragCycle& controller = member.add(rig.activity);
    controller.restrictionMovement = Roomy();
    SceneObject& tool = rig.Tool("Tool", member.tag, {0, 0, 10});
    rig.ui.TouchInput->SetActive(false);
    rig.Press({0, 0, 10});
    // The comparison yields whether the tool was picked, which must be the opposite of gated: a
    // gated controller takes nothing while the input is hidden.
    EXPECT_EQ(controller.currentMoveAbleObject.Get() == &tool, !member.gated) << member.name;
    rig.Release({0, 0, 10});

    // Hidden while a tool is held: it stops following, and still goes back on the lift.
    rig.ui.TouchInput->SetActive(true);
    rig.Press({0, 0, 10});
    rig.ui.TouchInput->SetActive(false);
    rig.MoveTo({2, 0, 10});
    // A gated tool stays where it was picked and the others reach x = 2. The lift below is not
    // gated, so both kinds end at their starting place.
    ExpectAt(tool, member.gated ? Vec3(0, 0, 10) : Vec3(2, 0, 10), member.name);
    rig.Release({2, 0, 10});
    EXPECT_EQ(tool.transform.LocalPosition(), Vec3(0, 0, 10)) << member.name;
    EXPECT_FALSE(controller.currentMoveAbleObject) << member.name;
  }
}

TEST(ToolDragTest, AHeldToolDestroyedUnderTheFingerLeavesTheNextOnePickable) {
  for (const Member& member : kMembers) {
    GroomingRig rig;
    ToolDragCycle& controller = member.add(rig.activity);
    controller.restrictionMovement = Roomy();
    SceneObject& doomed = rig.Tool("Doomed", member.tag, {0, 0, 10});
    SceneObject& next = rig.Tool("Next", member.tag, {3, 0, 10});
    rig.Press({0, 0, 10});
    ASSERT_EQ(controller.currentMoveAbleObject.Get(), &doomed) << member.name;
    // The controller still refers to the tool at this point. The move and lift that follow must
    // cope with it being gone and make picking possible again.
    rig.World().Destroy(doomed);
    rig.MoveTo({1, 0, 10});
    rig.Release({1, 0, 10});
    EXPECT_TRUE(controller.CanPick) << member.name;
    rig.Press({3, 0, 10});
    EXPECT_EQ(controller.currentMoveAbleObject.Get(), &next) << member.name;
    rig.Release({3, 0, 10});
  }
}

TEST(ToolDragTest, ALiftWithNothingHeldChangesNothing) {
  GroomingRig rig;
  auto& controller = rig.activity.AddComponent<NailCutterMovementController>();
  SceneObject& cutter = rig.Tool("Cutter", "NailCutter", {0, 0, 10});
  // The touch at (4, 4) misses the cutter at the origin, so the lift comes with nothing picked and
  // has no saved position to restore.
  rig.Press({4, 4, 10});
  rig.Release({4, 4, 10});
  EXPECT_TRUE(controller.CanPick);
  EXPECT_FALSE(controller.currentMoveAbleObject);
  EXPECT_EQ(cutter.transform.LocalPosition(), Vec3(0, 0, 10));
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
