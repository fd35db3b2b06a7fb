/*
 * Checks the easing curves against a table of known values, at their ends, outside their range,
 * and for the Flash curve with different numbers of flashes. Evaluate takes the progress and
 * returns the eased value, which may leave 0 to 1 on the way but must start at 0 and end at 1.
 */
#include "kits/tween/ease.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using tween::Ease;
using tween::Evaluate;

struct EaseCase {
  // The expected values at progress 0.25, 0.5 and 0.75. For InQuad they are the squares: 0.0625,
  // 0.25 and 0.5625. An Out curve mirrors its In curve, so OutQuad at 0.25 is 1 - 0.5625 = 0.4375.
  Ease ease;
  float quarter, half, threeQuarters;
};

// Reference values of the standard curves, worked out apart from the code under test.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InSine, 0.0761205f, 0.292893f, 0.617317f},
    {Ease::OutSine, 0.382683f, 0.707107f, 0.92388f},
    {Ease::InOutSine, 0.146447f, 0.5f, 0.853553f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
    {Ease::InQuart, 0.00390625f, 0.0625f, 0.316406f},
    {Ease::OutQuart, 0.683594f, 0.9375f, 0.996094f},
    {Ease::InOutQuart, 0.03125f, 0.5f, 0.96875f},
    {Ease::InQuint, 0.000976562f, 0.03125f, 0.237305f},
    {Ease::OutQuint, 0.762695f, 0.96875f, 0.999023f},
    {Ease::InOutQuint, 0.015625f, 0.5f, 0.984375f},
    {Ease::InExpo, 0.00552427f, 0.03125f, 0.176777f},
    {Ease::OutExpo, 0.823223f, 0.96875f, 0.994476f},
    {Ease::InOutExpo, 0.015625f, 0.5f, 0.984375f},
    {Ease::InCirc, 0.0317542f, 0.133975f, 0.338562f},
    {Ease::OutCirc, 0.661438f, 0.866025f, 0.968246f},
    {Ease::InOutCirc, 0.0669873f, 0.5f, 0.933013f},
    {Ease::InBack, -0.0641366f, -0.0876975f, 0.18259f},
    {Ease::OutBack, 0.81741f, 1.0877f, 1.06414f},
    {Ease::InOutBack, -0.0996818f, 0.5f, 1.09968f},
    {Ease::InElastic, -0.00552427f, -0.015625f, 0.0883883f},
    {Ease::OutElastic, 0.911612f, 1.01562f, 1.00552f},
    {Ease::InOutElastic, 0.0119694f, 0.5f, 0.988031f},
    {Ease::InBounce, 0.0273438f, 0.234375f, 0.527344f},
    {Ease::OutBounce, 0.472656f, 0.765625f, 0.972656f},
    {Ease::InOutBounce, 0.117188f, 0.5f, 0.882812f},
};

TEST(Ease, CurvesMatchTheirReferenceValues) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The ends are compared exactly, so that a finished tween lands on its target. The plain
    // InExpo formula, 2^(10(t - 1)), would give about 0.001 here instead of 0.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    // The table is rounded to about six digits, hence the tolerance.
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 2e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 2e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 0.75f), c.threeQuarters, 2e-5f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
  }
}

TEST(Ease, ProgressOutsideItsRangeIsHeldAtTheEnds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
    // Comparisons with NaN are false, so a simple clamp could let it through; it has to come out
    // as the start value.
    EXPECT_EQ(Evaluate(c.ease, nan), 0.0f);
  }
}

TEST(Ease, FlashReachesTheEndAsOftenAsAskedAndSettlesThere) {
  struct FlashCase {
    int flashes;
    float t, value;
  };
  // With n flashes the progress is split into 2n - 1 equal legs, up and down in turn. Three
  // flashes make five legs of 0.2, so 0.9 is halfway up the last one and gives 0.5.
  const FlashCase cases[] = {
      {1, 0.5f, 0.5f},                                     // one flash is a straight run
      {2, 1.0f / 3.0f, 1.0f}, {2, 2.0f / 3.0f, 0.0f},      // up, down, up
      {3, 0.2f, 1.0f}, {3, 0.4f, 0.0f}, {3, 0.6f, 1.0f}, {3, 0.8f, 0.0f}, {3, 0.9f, 0.5f},
      {0, 0.5f, 0.5f},                                     // no flashes still arrives
  };
  for (const FlashCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flashes << " flashes at " << c.t);
    EXPECT_NEAR(Evaluate(Ease::Flash, c.t, c.flashes), c.value, 1e-5f);
    EXPECT_EQ(Evaluate(Ease::Flash, 1.0f, c.flashes), 1.0f);
  }
}

}  // namespace
