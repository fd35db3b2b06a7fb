/*
 * Checks how a tool is moved by fingers: FingerUpdater and ManualTranslator carry it along, a
 * Selectable can limit which fingers count, and LocalPositionConstraint can hold it back. The
 * scenes have no FingerSelector, so touching a tool does not select it and the tests call Select
 * themselves. Positions are compared in world units, or projected back to the screen where the
 * finger's pixels matter.
 */
#include <gtest/gtest.h>

#include "kits/touch/finger_updater.h"
#include "kits/touch/local_position_constraint.h"
#include "kits/touch/manual_translator.h"
#include "kits/touch/selectable.h"
#include "kits/tween/transform_tweens.h"
#include "tests/kits/touch/touch_rig.h"

namespace {

using touch::FingerUpdater;
using touch::LocalPositionConstraint;
using touch::ManualTranslator;
using touch::Selectable;
using touch_rig::TouchRig;
using touch_rig::Vec2;
using touch_rig::Vec3;

// A tool with the finger-follow components, and a selectable unless asked otherwise.
struct Follower {
  // The members are initialised in the order they are declared, and `object` must come first
  // because the others are added to it. Without a selectable, `selection` is null and must not be
  // used.
  Follower(TouchRig& rig, Vec3 position, bool selectable = true)
      : object(rig.Box("Tool", position)),
        selection(selectable ? &object.AddComponent<Selectable>() : nullptr),
        updater(object.AddComponent<FingerUpdater>()),
        translator(object.AddComponent<ManualTranslator>()) {}

  Vec3 Position() const { return object.transform.Position(); }

  engine::SceneObject& object;
  Selectable* selection;
  FingerUpdater& updater;
  ManualTranslator& translator;
};

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

TEST(TranslationTest, ASelectedToolStaysUnderTheFingerAtItsOwnDepth) {
  // In a perspective view a pixel spans 25 / 4 = 6.25 times as much of the world at the second
  // depth as at the first, so motion has to be scaled by the tool's own depth.
  for (Vec3 start : {Vec3(0, 0, 4), Vec3(1, -2, 25)}) {
    TouchRig rig;
    Follower tool(rig, start);
    const float depth = rig.DepthOf(start);
    // The finger grips 10 pixels right of the tool's centre and 5 below it. That offset must
    // survive the drag, which is why 10 is taken off and 5 added back below.
    const Vec2 grip = rig.ScreenOf(start) + Vec2(10, -5);
    rig.Down(grip);
    tool.selection->Select(*rig.Fingers().FindById(0));
    for (Vec2 step : {Vec2(40, 0), Vec2(40, 90), Vec2(-150, 200)}) {
      // Steps add up, as each starts from the finger's last position: after three the finger is
      // (-70, 290) from the grip.
      const Vec2 finger = rig.Fingers().FindById(0)->screenPosition + step;
      rig.Move(finger);
      const Vec3 seen = rig.camera.WorldToScreenPoint(tool.Position());
      EXPECT_NEAR(seen.x, finger.x - 10, 1e-2);
      EXPECT_NEAR(seen.y, finger.y + 5, 1e-2);
      EXPECT_NEAR(seen.z, depth, 1e-3) << "the distance from the camera never changes";
    }
  }
}

TEST(TranslationTest, WhatKeepsAToolStill) {
  struct Case {
    const char* what;
    void (*arrange)(Follower&);
  };
  // Selecting by code makes the tool follow any finger, so in the last two cases the switched-off
  // component is the one thing left to hold it.
  const Case cases[] = {
      {"not selected", [](Follower&) {}},
      {"updater switched off",
       [](Follower& tool) {
         tool.selection->Select();
         tool.updater.SetEnabled(false);
       }},
      {"translator switched off",
       [](Follower& tool) {
         tool.selection->Select();
         tool.translator.SetEnabled(false);
       }},
  };
  for (const Case& c : cases) {
    TouchRig rig;
    Follower tool(rig, {0, 0, 5});
    c.arrange(tool);
    rig.Down({100, 100});
    rig.Move({300, 400});
    ExpectNear(tool.Position(), {0, 0, 5}, c.what);
  }
}

TEST(TranslationTest, AToolWithoutSelectionFollowsTheFingersOnAverage) {
  TouchRig rig;
  Follower tool(rig, {0, 0, 10}, false);
  const Vec2 centre = rig.ScreenOf({0, 0, 10});
  rig.Down(centre, 0);
  rig.Down(centre, 1);
  // Both moves are scripted before a single frame runs; calling Move would give each finger a
  // frame of its own. The motions (2, 0) and (0, 4) average to (1, 2).
  rig.World().Script().Move(0, rig.ScreenOf({2, 0, 10}));
  rig.World().Script().Move(1, rig.ScreenOf({0, 4, 10}));
  rig.Frame();
  ExpectNear(tool.Position(), {1, 2, 10}, "half of each finger's motion");
}

TEST(TranslationTest, TheSamePathEndsInTheSamePlaceAtAnyFrameRate) {
  Vec3 ends[2];
  int i = 0;
  for (double fps : {30.0, 144.0}) {
    TouchRig rig;
    Follower tool(rig, {0, 0, 8});
    tool.selection->Select();
    // Half a second is 15 moves at 30 frames a second and 72 at 144, so the x motion of 3 arrives
    // in steps of 0.2 or about 0.042 and must add up to the same place.
    rig.Stroke(rig.ScreenOf({0, 0, 8}), rig.ScreenOf({3, -1, 8}), 0.5, fps);
    ends[i++] = tool.Position();
    EXPECT_FALSE(tool.selection->IsSelected());
  }
  ExpectNear(ends[0], {3, -1, 8}, "at 30 frames a second");
  ExpectNear(ends[1], ends[0], "at 144 frames a second");
}

TEST(TranslationTest, TheConstraintHoldsEachLimitedAxisAndLetsTheToolSlideAlongTheEdge) {
  TouchRig rig;
  engine::SceneObject& holder = rig.World().CreateObject("Holder");
  holder.transform.SetPosition({0, 0, 10});
  Follower tool(rig, {0, 0, 10});
  tool.object.SetParent(&holder);
  auto& constraint = tool.object.AddComponent<LocalPositionConstraint>();
  constraint.x = {true, -1.0f, 1.0f};
  // The limits must work in either order, here as -0.5 to 0.5.
  constraint.y = {true, 0.5f, -0.5f};  // given the wrong way round
  tool.selection->Select();

  rig.Down(rig.ScreenOf({0, 0, 10}));
  rig.Move(rig.ScreenOf({3, 0, 10}));
  ExpectNear(tool.object.transform.LocalPosition(), {1, 0, 0}, "held at the right edge");
  rig.Move(rig.ScreenOf({3, 0.3f, 10}));
  ExpectNear(tool.object.transform.LocalPosition(), {1, 0.3f, 0}, "sliding up along the edge");
  // The finger moves by (-3.2, -3.3), which would take the tool from (1, 0.3) to (-2.2, -3),
  // beyond both lower limits.
  rig.Move(rig.ScreenOf({-0.2f, -3, 10}));
  // The translator moves from where the constraint left the tool.
  EXPECT_NEAR(tool.object.transform.LocalPosition().y, -0.5f, 1e-3);
  EXPECT_GE(tool.object.transform.LocalPosition().x, -1.0f);

  constraint.SetEnabled(false);
  // One unit further down takes the tool from -0.5 to about -1.5, past the old limit.
  rig.Move(rig.ScreenOf({-0.2f, -4, 10}));
  EXPECT_LT(tool.object.transform.LocalPosition().y, -1.0f) << "free once switched off";

  // While it is on, it holds against anything that moves the tool, tweens too.
  constraint.SetEnabled(true);
  // Deselected first, so that the finger still on the screen has no say in where the tween takes
  // the tool.
  tool.selection->Deselect();
  tween::MoveLocal(tool.object.transform, Vec3(-5, 0, 0), 0.1f);
  // The tween lasts 6 frames; the other 4 show that the tool stays held after it ends.
  rig.Frames(10);
  ExpectNear(tool.object.transform.LocalPosition(), {-1, 0, 0}, "held at the left edge");
}

}  // namespace
