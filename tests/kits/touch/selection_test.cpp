/*
 * Checks how fingers and code select tools, and what makes a tool let go. SelectionRig adds a
 * FingerSelector to the touch world and logs selection events by tool name, so a test can compare
 * both the present state and the exact order of callbacks. A scripted touch reaches a tool through
 * the selector, which looks for a Selectable under the finger, while calls to Select go to the
 * tool directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/touch/finger_selector.h"
#include "kits/touch/selectable.h"
#include "tests/kits/touch/touch_rig.h"

namespace {

using touch::FingerSelector;
using touch::Selectable;
using touch_rig::TouchRig;
using touch_rig::Vec2;
using touch_rig::Vec3;

// The touch input object with its selector, and a log of selection events.
struct SelectionRig : TouchRig {
  SelectionRig() : input(World().CreateObject("TouchInput")), selector(input.AddComponent<FingerSelector>()) {}

  // The listeners hold `this`, so a rig has to stay where it was built for as long as its tools
  // can raise events.
  Selectable& Tool(const std::string& name, Vec3 position) {
    auto& selectable = Box(name, position).AddComponent<Selectable>();
    selectable.onSelected.AddListener([this, name] { events.push_back(name + " selected"); });
    selectable.onDeselected.AddListener([this, name] { events.push_back(name + " deselected"); });
    return selectable;
  }

  engine::SceneObject& input;
  FingerSelector& selector;
  std::vector<std::string> events;
};

TEST(SelectionTest, AFingerDownSelectsTheNearestToolUnderItUntilItLifts) {
  SelectionRig rig;
  Selectable& front = rig.Tool("Front", {0, 0, 5});
  Selectable& back = rig.Tool("Back", {0, 0, 9});
  // Both tools lie on the camera's axis, so this one screen point covers them both and depth
  // decides: 5 is nearer than 9.
  const Vec2 over = rig.ScreenOf({0, 0, 5});

  rig.Down(over);
  EXPECT_TRUE(front.IsSelected());
  EXPECT_FALSE(back.IsSelected());
  rig.Move(over + Vec2(200, 0));
  rig.Move(over + Vec2(200, 200));
  EXPECT_TRUE(front.IsSelected()) << "moving off the tool keeps it";
  rig.Up(over + Vec2(200, 200));
  EXPECT_FALSE(front.IsSelected());
  // One entry each way shows that the two moves in between raised no events of their own.
  EXPECT_EQ(rig.events, (std::vector<std::string>{"Front selected", "Front deselected"}));

  rig.Down(over + Vec2(200, 200));
  EXPECT_FALSE(front.IsSelected()) << "a finger down on nothing selects nothing";
}

TEST(SelectionTest, WhatTheSelectorPassesOver) {
  struct Case {
    const char* what;
    void (*arrange)(SelectionRig&, Selectable&);
    bool selected;
  };
  const Case cases[] = {
      {"a collider on a child selects the tool above it",
       [](SelectionRig& rig, Selectable& tool) {
         // With the tool's own collider off, the child's is the one left to hit, and the selector
         // has to look up the parents to find the Selectable.
         tool.Object().GetComponent<engine::BoxCollider>()->SetEnabled(false);
         auto& tip = tool.Object().CreateChild("Tip");
         tip.AddComponent<engine::BoxCollider>();
         (void)rig;
       },
       true},
      {"a switched-off selectable", [](SelectionRig&, Selectable& tool) { tool.SetEnabled(false); }, false},
      {"a hidden touch input object", [](SelectionRig& rig, Selectable&) { rig.input.SetActive(false); }, false},
      {"a selector looking through another camera",
       [](SelectionRig& rig, Selectable&) {
         engine::SceneObject& side = rig.World().CreateObject("SideCamera");
         // The touch below is still aimed through the main camera. Seen from here, the same screen
         // point gives a ray that passes 100 units to the side of the tool.
         side.transform.SetPosition({100, 0, 0});
         rig.selector.camera = &side.AddComponent<engine::Camera>();
       },
       false},
  };
  for (const Case& c : cases) {
    SelectionRig rig;
    Selectable& tool = rig.Tool("Tool", {0, 0, 5});
    c.arrange(rig, tool);
    rig.Down(rig.ScreenOf({0, 0, 5}));
    EXPECT_EQ(tool.IsSelected(), c.selected) << c.what;
  }
}

TEST(SelectionTest, CodeSelectsAndDeselects) {
  SelectionRig rig;
  Selectable& tool = rig.Tool("Tool", {0, 0, 5});
  tool.Select();
  // Selecting twice must count once: the log at the end of the test holds a single entry for both
  // calls.
  tool.Select();
  EXPECT_TRUE(tool.IsSelected());
  EXPECT_TRUE(tool.FollowedFingers().empty()) << "no finger on the screen yet";

  rig.Down({50, 50}, 0);
  rig.Down({60, 60}, 1);
  EXPECT_EQ(tool.FollowedFingers().size(), 2u) << "selected by code, it follows every finger";
  rig.Up({50, 50}, 0);
  EXPECT_TRUE(tool.IsSelected()) << "one finger is still down";
  rig.Up({60, 60}, 1);
  EXPECT_FALSE(tool.IsSelected());

  rig.Down({50, 50}, 0);
  rig.Down({60, 60}, 1);
  // Naming a finger narrows what the tool follows from both fingers to this one. The lookup is
  // dereferenced, so finger 1 has to be down already.
  tool.Select(*rig.Fingers().FindById(1));
  ASSERT_EQ(tool.FollowedFingers().size(), 1u);
  EXPECT_EQ(tool.FollowedFingers()[0]->id, 1);
  rig.Up({50, 50}, 0);
  EXPECT_TRUE(tool.IsSelected()) << "another finger's lift is not its own";
  tool.Deselect();
  EXPECT_FALSE(tool.IsSelected());
  EXPECT_TRUE(tool.FollowedFingers().empty());
  EXPECT_EQ(rig.events, (std::vector<std::string>{"Tool selected", "Tool deselected", "Tool selected",
                                                  "Tool deselected"}));
}

TEST(SelectionTest, AToolThatKeepsItsSelectionOutlivesTheLift) {
  SelectionRig rig;
  Selectable& tool = rig.Tool("Tool", {0, 0, 5});
  tool.deselectOnUp = false;
  const Vec2 over = rig.ScreenOf({0, 0, 5});
  rig.Down(over);
  rig.Up(over);
  // A finger is still listed in the frame it lifts, so one more frame runs before the followed
  // fingers are checked.
  rig.Frame();
  EXPECT_TRUE(tool.IsSelected());
  EXPECT_TRUE(tool.FollowedFingers().empty()) << "its finger is gone";
}

}  // namespace
