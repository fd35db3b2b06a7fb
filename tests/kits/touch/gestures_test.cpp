/*
 * Drives scripted finger strokes through a small world and checks how they are judged: as a tap, a
 * swipe or neither, and by which detectors a swipe is heard. The first three tests read the
 * verdict from the finger itself in the frame it lifts; the last two put SwipeDetector components
 * in the world and count their callbacks. The verdict must rest on time and on shares of the
 * screen, so strokes are repeated at different frame rates or screen sizes.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/messages.h"
#include "kits/touch/swipe_detector.h"
#include "tests/kits/touch/touch_rig.h"

namespace {

using touch::SwipeDetector;
using touch::SwipeDirection;
using touch_rig::TouchRig;
using touch_rig::Vec2;

// A stroke of 0.1 seconds has 3 move frames at the first rate and 12 at the second, so a rule that
// counts frames would judge them differently.
constexpr double kRates[] = {30.0, 120.0};

// What a stroke ended as, read in the frame its finger lifted.
struct Ending {
  bool tap = false;
  bool swipe = false;
  Vec2 swipeMotion{0.0f};
};

// Stroke ends by running the lifting frame, and finger 0 is read right after it, while it is still
// listed with `up` set; no other frame may run in between. Without such a finger the Ending is all
// false and zero.
Ending StrokeAndRead(TouchRig& rig, Vec2 from, Vec2 to, double seconds, double fps) {
  rig.Stroke(from, to, seconds, fps);
  const touch::Finger* finger = rig.Fingers().FindById(0);
  if (!finger || !finger->up) return {};
  return {finger->tap, finger->swipe, rig.Fingers().Scaled(finger->swipeScreenDelta)};
}

TEST(GesturesTest, TapsAreShortAndStayPut) {
  struct Case {
    const char* what;
    double seconds;
    Vec2 to;
    bool tap;
  };
  // The cases bracket the limits: the longest tap lies between 0.1 and 0.5 seconds, the allowed
  // drift between 5 and 40 pixels on a screen 540 wide.
  const Case cases[] = {
      {"a quick touch", 0.1, {300, 500}, true},
      {"a touch held too long", 0.5, {300, 500}, false},
      {"a quick touch that wanders off", 0.1, {340, 500}, false},
      {"a quick touch with a little shake", 0.1, {305, 500}, true},
  };
  for (const Case& c : cases)
    for (double fps : kRates) {
      TouchRig rig;
      const Ending ending = StrokeAndRead(rig, {300, 500}, c.to, c.seconds, fps);
      EXPECT_EQ(ending.tap, c.tap) << c.what << " at " << fps << " frames a second";
    }
}

TEST(GesturesTest, SwipesAreJudgedOnTheirLastMomentsWhateverTheFrameRate) {
  struct Case {
    const char* what;
    Vec2 from, to;
    double seconds;
    bool swipe;
    float motion;  // share of the screen judged, when the whole stroke fits the swipe time
  };
  const Case cases[] = {
      {"a flick across a third of the screen", {100, 500}, {280, 500}, 0.1, true, 180.0f / 540.0f},
      {"the same distance dragged slowly", {100, 500}, {280, 500}, 2.0, false, 0.0f},
      {"a short flick", {100, 500}, {130, 500}, 0.1, false, 30.0f / 540.0f},
      // 400 pixels a second: the last fifth of a second covers more than a tenth of the
      // screen, the last tenth of a second less.
      {"a steady drag, brisk at the end", {50, 500}, {450, 500}, 1.0, true, 0.0f},
      // 150 pixels a second: only counting frames instead of time would make it a swipe
      // at a low frame rate.
      {"a steady drag, too slow at the end", {50, 500}, {200, 500}, 1.0, false, 0.0f},
  };
  for (const Case& c : cases) {
    for (double fps : kRates) {
      TouchRig rig;
      const Ending ending = StrokeAndRead(rig, c.from, c.to, c.seconds, fps);
      EXPECT_EQ(ending.swipe, c.swipe) << c.what << " at " << fps << " frames a second";
      // A motion of 0 marks a stroke that outlasts the swipe time, so its share is not checked.
      // The short flick is checked although it is no swipe: 30 / 540 = 0.056 is still recorded.
      if (c.motion > 0.0f) {
        EXPECT_NEAR(ending.swipeMotion.x, c.motion, 1e-4) << c.what << " at " << fps;
      }
    }
  }
}

TEST(GesturesTest, DistancesAreSharesOfTheScreenNotPixels) {
  // The same 100 pixels are 100 / 540 = 0.185 of the narrow screen, enough for a swipe, but 100 /
  // 2160 = 0.046 of the wide one, too little.
  for (int width : {540, 2160}) {
    TouchRig rig;
    rig.World().Platform().SetScreenSize(width, width * 16 / 9);
    const Ending ending = StrokeAndRead(rig, {100, 500}, {200, 500}, 0.1, 60.0);
    EXPECT_EQ(ending.swipe, width == 540) << "100 pixels on a screen " << width << " wide";
    EXPECT_NEAR(ending.swipeMotion.x, 100.0f / width, 1e-5);
  }
}

// Counts its calls by name, as a game component reached from a swipe would be.
class BraidCounter : public engine::Component {
 public:
  int advanced = 0;
  void Advance() { ++advanced; }
  const engine::MessageTable& Messages() const override {
    // Built once, on the first call, and given the base class's table. The name must match the one
    // passed to AddPersistentListener below.
    static const engine::MessageTable table(&Component::Messages(), {engine::Message("Advance", &BraidCounter::Advance)});
    return table;
  }
};

TEST(GesturesTest, EachDetectorHearsTheSwipesOfItsDirectionAtEitherFrameRate) {
  const std::map<SwipeDirection, Vec2> ends = {
      {SwipeDirection::Left, {100, 500}},
      {SwipeDirection::Right, {440, 500}},
      {SwipeDirection::Up, {270, 700}},
      {SwipeDirection::Down, {270, 300}},
  };
  const Vec2 centre{270, 500};
  for (double fps : kRates)
    for (const auto& [swiped, end] : ends) {
      TouchRig rig;
      engine::SceneObject& braid = rig.World().CreateObject("Braid");
      auto& counter = braid.AddComponent<BraidCounter>();
      std::map<SwipeDirection, int> heard;
      std::vector<Vec2> motions;
      for (SwipeDirection way : {SwipeDirection::Any, SwipeDirection::Left, SwipeDirection::Right,
                                 SwipeDirection::Up, SwipeDirection::Down}) {
        auto& detector = rig.World().CreateObject("Swipes").AddComponent<SwipeDetector>();
        detector.direction = way;
        detector.onSwipe.AddListener([&heard, &motions, way](Vec2 motion) {
          ++heard[way];
          if (way == SwipeDirection::Any) motions.push_back(motion);
        });
        if (way == swiped) detector.onSwipe.AddPersistentListener(&braid, "Advance");
      }
      // Overshoots the end by a tenth: for Left, (100, 500) - (270, 500) is (-170, 0), so the
      // finger lifts at x = 83.
      rig.Stroke(centre, end + (end - centre) * 0.1f, 0.1, fps);

      const std::string context = std::to_string(static_cast<int>(swiped)) + " at " + std::to_string(fps);
      EXPECT_EQ(heard[SwipeDirection::Any], 1) << context;
      EXPECT_EQ(heard[swiped], 1) << context;
      // The lookups above can add no keys but the two expected ones, so a third entry means that
      // another detector was called.
      EXPECT_EQ(heard.size(), 2u) << context << ": no other direction hears it";
      EXPECT_EQ(counter.advanced, 1) << context;
      ASSERT_EQ(motions.size(), 1u);
      EXPECT_GT(glm::dot(motions[0], ends.at(swiped) - centre), 0.0f) << context;
    }
}

TEST(GesturesTest, ADiagonalOutsideTheToleranceIsNoOnesButAny) {
  TouchRig rig;
  int left = 0, any = 0;
  auto& strict = rig.World().CreateObject("Left").AddComponent<SwipeDetector>();
  strict.direction = SwipeDirection::Left;
  strict.angleTolerance = 30.0f;
  strict.onSwipe.AddListener([&](Vec2) { ++left; });
  rig.World().CreateObject("Any").AddComponent<SwipeDetector>().onSwipe.AddListener([&](Vec2) { ++any; });
  // Each axis moves 200 pixels, 0.37 of the width, so it is the angle and not the length that
  // keeps the Left detector silent.
  rig.Stroke({400, 400}, {200, 600}, 0.1, 60.0);  // up and to the left, 45 degrees off
  EXPECT_EQ(left, 0);
  EXPECT_EQ(any, 1);
}

}  // namespace
