/*
 * Checks how a brush's positions in successive frames are joined into a stroke. Stamps within
 * reach of the surface are linked by a sweep, while a brush that arrives from far away or is
 * switched on again begins with a separate dab. SweepRig supplies a narrow brush and counts the
 * fully painted texels, so a streak shows up as a larger count.
 */
#include <gtest/gtest.h>

#include "tests/kits/paint/paint_rig.h"

namespace {

using paint_rig::PaintRig;
using paint_rig::Rgba8;
using paint_rig::Vec3;

constexpr Rgba8 kPaint{0, 0, 255, 255};

struct SweepRig : PaintRig {
  SweepRig() : PaintRig(64, 64) {
    brush.radius = 0.03f;  // two texels
    brush.blendMode = {paint::BlendKind::Replace, engine::Color::FromRgba8(kPaint), nullptr, engine::Vec4(1)};
  }
  bool Painted(int x, int y) { return TexelAt(x, y) == kPaint; }
  int PaintedCount() {
    int painted = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) painted += Painted(x, y);
    return painted;
  }
};

TEST(StrokeTest, AQuickStrokeLeavesNoGaps) {
  SweepRig rig;
  // Four frames, each a jump of a third of the square: far more than the brush is wide.
  for (float x : {-0.45f, -0.15f, 0.15f, 0.45f}) rig.StampAt({x, 0.1f, 0.01f});
  // v is 0.5 - 0.1 = 0.4, and 0.4 * 64 = 25.6 falls in row 25.
  const int row = 25;  // y = 0.1 on the square
  for (int x = 4; x <= 60; ++x) EXPECT_TRUE(rig.Painted(x, row)) << "gap at " << x;
  EXPECT_FALSE(rig.Painted(32, row - 4)) << "the stroke keeps its width";
  EXPECT_FALSE(rig.Painted(32, row + 4));
}

TEST(StrokeTest, ABrushComingFromAfarStartsAFreshStroke) {
  SweepRig rig;
  rig.StampAt({3.0f, 0.0f, 0.0f});  // beside the square, out of reach
  rig.StampAt({0.0f, 0.0f, 0.0f});
  const int dab = rig.PaintedCount();
  EXPECT_GT(dab, 0);
  // A dab here covers about 12 texels, whereas a streak in from the right edge would cross 32
  // columns.
  EXPECT_LT(dab, 30) << "only a dab where the brush came down, no streak from where it was";
  rig.StampAt({3.0f, 0.0f, 0.0f});
  EXPECT_EQ(rig.PaintedCount(), dab) << "nor a streak to where it went";
}

TEST(StrokeTest, ASwitchedOffBrushStartsAgainWhereItIsSwitchedOn) {
  SweepRig rig;
  rig.StampAt({-0.4f, 0.0f, 0.0f});
  const int dab = rig.PaintedCount();
  rig.brush.SetEnabled(false);
  rig.StampAt({0.4f, 0.0f, 0.0f});
  EXPECT_EQ(rig.PaintedCount(), dab) << "a switched-off brush paints nothing";
  rig.brush.SetEnabled(true);
  rig.game.Frames(1);
  // The two spots mirror each other on the texel grid, so their dabs cover equally many texels.
  EXPECT_EQ(rig.PaintedCount(), 2 * dab) << "a second dab, not a line back to the first";
}

}  // namespace
