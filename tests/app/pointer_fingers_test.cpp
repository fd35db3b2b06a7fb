/*
 * Feeds presses, moves and releases with browser pointer ids into PointerFingers and checks the
 * finger events that Collect hands out. Pointers get small finger numbers, held from press to
 * release, and moves within a frame are merged. Collect also empties the queue, so each check sees
 * just what happened since the one before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/web/pointer_fingers.h"

namespace {

using engine::FingerEvent;
using engine::Vec2;
using Kind = FingerEvent::Kind;

// The tests move along x and leave y at 0, so x alone identifies a position.
struct Seen {
  Kind kind;
  int finger;
  float x;
};

void ExpectEvents(PointerFingers& fingers, const std::vector<Seen>& expected) {
  const std::vector<FingerEvent> events = fingers.Collect();
  // The sizes must match before the loop, which indexes expected by the events' count.
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(events[i].kind, expected[i].kind);
    EXPECT_EQ(events[i].fingerId, expected[i].finger);
    // A cancel is checked for its kind and finger; its position does not matter.
    if (expected[i].kind != Kind::Cancel) {
      EXPECT_FLOAT_EQ(events[i].position.x, expected[i].x);
    }
  }
}

TEST(PointerFingersTest, BrowserPointerIdsBecomeTheLowestFreeFingers) {
  PointerFingers fingers;
  fingers.Down(41, Vec2(1, 0), false);
  fingers.Down(7, Vec2(2, 0), false);
  fingers.Down(41, Vec2(9, 0), false);  // a repeated press of a held pointer changes nothing
  ExpectEvents(fingers, {{Kind::Down, 0, 1}, {Kind::Down, 1, 2}});

  fingers.Up(41, Vec2(3, 0));
  fingers.Down(99, Vec2(4, 0), false);  // takes the finger the first pointer let go
  fingers.Move(7, Vec2(5, 0));
  // Finger 0 is free again after the release, so pointer 99 gets it, while pointer 7 keeps finger
  // 1.
  ExpectEvents(fingers, {{Kind::Up, 0, 3}, {Kind::Down, 0, 4}, {Kind::Move, 1, 5}});
  EXPECT_EQ(fingers.Held(), 2);
}

TEST(PointerFingersTest, MovesOfAFrameCollapseWithoutCrossingAPressOrAnotherPointerIsLeftAlone) {
  PointerFingers fingers;
  fingers.Move(3, Vec2(1, 0));  // hovering before any press moves nothing
  fingers.Down(3, Vec2(2, 0), false);
  fingers.Move(3, Vec2(3, 0));
  fingers.Move(8, Vec2(4, 0));  // not pressed: ignored
  fingers.Move(3, Vec2(5, 0));
  fingers.Up(3, Vec2(6, 0));
  fingers.Down(3, Vec2(7, 0), true);
  fingers.Move(3, Vec2(8, 0));
  // The moves to 3 and 5 become one move to 5. The move to 8 stays separate, because a release and
  // a new press lie between them and merging would change the stroke.
  ExpectEvents(fingers, {{Kind::Down, 0, 2}, {Kind::Move, 0, 5}, {Kind::Up, 0, 6}, {Kind::Down, 0, 7}, {Kind::Move, 0, 8}});

  // With the other finger's move in between, the first finger's moves still merge.
  fingers.Down(4, Vec2(1, 0), false);
  // Throws away the press of pointer 4, so the next check sees moves only.
  fingers.Collect();
  fingers.Move(3, Vec2(10, 0));
  fingers.Move(4, Vec2(11, 0));
  fingers.Move(3, Vec2(12, 0));
  // The merged move keeps the place of the first one in the queue, so finger 0 comes before finger
  // 1 although its last move came later.
  ExpectEvents(fingers, {{Kind::Move, 0, 12}, {Kind::Move, 1, 11}});
}

TEST(PointerFingersTest, AMousePressIsMarkedSoToolsGoWhereItPoints) {
  PointerFingers fingers;
  fingers.Down(1, Vec2(0, 0), true);
  fingers.Down(2, Vec2(0, 0), false);
  const auto events = fingers.Collect();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].mouse);
  EXPECT_FALSE(events[1].mouse);
}

TEST(PointerFingersTest, LosingThePageCancelsEveryHeldFingerAndNoMore) {
  PointerFingers fingers;
  fingers.Down(5, Vec2(0, 0), false);
  fingers.Down(6, Vec2(0, 0), false);
  fingers.Up(5, Vec2(1, 0));
  fingers.Collect();
  fingers.CancelAll();
  // Pointer 5 has already lifted, so only pointer 6, on finger 1, is left to cancel.
  ExpectEvents(fingers, {{Kind::Cancel, 1, 0}});
  EXPECT_EQ(fingers.Held(), 0);
  // Pointer 6 no longer holds a finger, so neither call may queue another event.
  fingers.Up(6, Vec2(2, 0));  // the browser's late release of a cancelled pointer
  fingers.Cancel(6);
  ExpectEvents(fingers, {});
}

TEST(PointerFingersTest, PointersBeyondTheMostFingersWaitForOneToLift) {
  PointerFingers fingers;
  // Presses two pointers more than there are fingers; these two get no event.
  for (int pointer = 0; pointer < PointerFingers::kMostFingers + 2; ++pointer) fingers.Down(100 + pointer, Vec2(0, 0), false);
  EXPECT_EQ(fingers.Collect().size(), static_cast<size_t>(PointerFingers::kMostFingers));
  fingers.Move(100 + PointerFingers::kMostFingers, Vec2(1, 0));  // the ignored one moves nothing
  ExpectEvents(fingers, {});
  // Pointer 102 was the third press and so held finger 2. The new press of 200 gets that finger,
  // not one of the pointers ignored earlier.
  fingers.Up(102, Vec2(0, 0));
  fingers.Down(200, Vec2(0, 0), false);
  ExpectEvents(fingers, {{Kind::Up, 2, 0}, {Kind::Down, 2, 0}});
}

}  // namespace
