/*
 * Checks the colour that single stamps leave on a flat square. Each test builds a PaintRig, sets
 * the brush, runs one painting frame through StampAt and reads the working texture. Expected
 * values are worked out by hand for the blend modes and from the source picture for the revealing
 * mode. Two further tests look at texels on the seam between triangles and at the fall-off of a
 * soft brush.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/kits/paint/paint_rig.h"

namespace {

using paint::BlendKind;
using paint_rig::PaintRig;
using paint_rig::Rgba8;
using paint_rig::Vec3;

std::string Show(Rgba8 p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " +
         std::to_string(p.a) + ")";
}

// Eight-bit arithmetic may round either way by one step.
bool Near(Rgba8 a, Rgba8 b) {
  // The channels are promoted to int before subtracting, so a negative difference doesn't wrap
  // round.
  return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 && std::abs(a.a - b.a) <= 1;
}

TEST(StampTest, EachBlendModeOnAKnownTexel) {
  struct Case {
    const char* what;
    BlendKind kind;
    engine::Color colour;
    float opacity;
    engine::Vec4 channels;
    Rgba8 expected;  // from (200, 100, 50, 255)
  };
  // Half-strength replace goes halfway: red from 200 to 51 lands on 125.5. The half-clear red
  // gives 200 + (255 - 200) * 0.5 = 227.5 while green and blue halve and alpha stays 255. Additive
  // scales the colour by its alpha, so 0.2 * 255 = 51 becomes 25.5 when half clear. A channel
  // weight of 0.5 moves red only halfway to black, giving 100.
  const Case cases[] = {
      {"replace", BlendKind::Replace, {0.2f, 0.4f, 0.6f, 1.0f}, 1.0f, engine::Vec4(1), {51, 102, 153, 255}},
      {"replace with a clear colour", BlendKind::Replace, engine::Color::Clear, 1.0f, engine::Vec4(1), {0, 0, 0, 0}},
      {"half-strength replace", BlendKind::Replace, {0.2f, 0.4f, 0.6f, 1.0f}, 0.5f, engine::Vec4(1), {125, 101, 101, 255}},
      {"alpha blend of a half-clear red", BlendKind::AlphaBlend, {1, 0, 0, 0.5f}, 1.0f, engine::Vec4(1), {228, 50, 25, 255}},
      {"alpha blend of an opaque green", BlendKind::AlphaBlend, engine::Color::Green, 1.0f, engine::Vec4(1), {0, 255, 0, 255}},
      {"multiply", BlendKind::Multiply, {0.5f, 1.0f, 0.0f, 1.0f}, 1.0f, engine::Vec4(1), {100, 100, 0, 255}},
      {"additive", BlendKind::Additive, {0.2f, 0.2f, 0.2f, 1.0f}, 1.0f, engine::Vec4(1), {251, 151, 101, 255}},
      {"additive of a half-clear colour", BlendKind::Additive, {0.2f, 0.2f, 0.2f, 0.5f}, 1.0f, engine::Vec4(1), {226, 126, 76, 255}},
      {"additive saturates", BlendKind::Additive, engine::Color::White, 1.0f, engine::Vec4(1), {255, 255, 255, 255}},
      {"channel mask keeps green and alpha", BlendKind::Replace, engine::Color::Clear, 1.0f, {1, 0, 1, 0}, {0, 100, 0, 255}},
      {"a half channel", BlendKind::Replace, engine::Color::Black, 1.0f, {0.5f, 1, 1, 1}, {100, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    PaintRig rig(4, 4);
    // The outermost texel centres are about 0.53 from the middle, so all sixteen must show the
    // expected colour.
    rig.brush.radius = 1.0f;
    rig.brush.opacity = c.opacity;
    rig.brush.blendMode = {c.kind, c.colour, nullptr, c.channels};
    rig.StampAt({0, 0, 0});
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_TRUE(Near(rig.TexelAt(x, y), c.expected)) << c.what << " at " << x << "," << y << ": "
                                                         << Show(rig.TexelAt(x, y)) << " not " << Show(c.expected);
  }
}

TEST(StampTest, TheRevealingModeCopiesTheCustomTexelAtTheSameCoordinate) {
  struct Case {
    int size;
    int customSize;
    engine::Color tint;
  };
  // The picture is as large as the surface's texture, larger, then smaller, so the lookup must go
  // by coordinate and not by texel index; the last case adds a tint.
  const Case cases[] = {{8, 8, engine::Color::White}, {8, 16, engine::Color::White}, {16, 5, engine::Color::White},
                        {12, 12, {1.0f, 0.5f, 1.0f, 1.0f}}};
  for (const Case& c : cases) {
    PaintRig rig(c.size, c.size);
    auto custom = engine::Texture::Create(c.customSize, c.customSize, "Picture");
    // Red and green encode the column and row, so a texel copied from the wrong place shows in its
    // colour. The largest index, 15, gives 150 and fits a byte.
    for (int y = 0; y < c.customSize; ++y)
      for (int x = 0; x < c.customSize; ++x)
        custom->SetPixel(x, y, Rgba8{static_cast<uint8_t>(10 * x), static_cast<uint8_t>(10 * y), 77, 255});
    rig.brush.radius = 0.31f;
    rig.brush.blendMode = {BlendKind::ReplaceCustom, c.tint, custom, engine::Vec4(1)};
    const Vec3 centre{-0.13f, 0.07f, 0.0f};
    rig.StampAt(centre);
    int painted = 0;
    for (int y = 0; y < c.size; ++y)
      for (int x = 0; x < c.size; ++x) {
        const bool inside = glm::length(rig.TexelPoint(x, y) - centre) <= rig.brush.radius;
        const float u = (x + 0.5f) / static_cast<float>(c.size), v = (y + 0.5f) / static_cast<float>(c.size);
        // For 16 texels on a picture of 5, x = 8 gives u = 0.53125 and 2.66, so column 2; for 8 on
        // 16, x = 3 gives column 7.
        const Rgba8 picture = custom->GetPixel(static_cast<int>(u * c.customSize), static_cast<int>(v * c.customSize));
        const Rgba8 expected = inside ? engine::Modulate(picture, c.tint.ToRgba8()) : rig.base->GetPixel(x, y);
        painted += inside;
        EXPECT_EQ(rig.TexelAt(x, y), expected) << c.size << " on " << c.customSize << " at " << x << "," << y;
      }
    EXPECT_GT(painted, 0);
    // Texel (3, 3) lies under the brush at each of the sizes used, so painting the base itself
    // would show here.
    EXPECT_EQ(rig.base->GetPixel(3, 3), (Rgba8{200, 100, 50, 255})) << "the base is never painted";
  }
}

TEST(StampTest, TexelsOnAnEdgeBetweenTwoTrianglesArePaintedOnce) {
  // The square's two triangles meet on the diagonal, where x + y = 15 for texel centres.
  PaintRig rig(16, 16);
  rig.brush.radius = 2.0f;
  // Half-clear black shows repeated painting: one pass takes red from 200 to about 100, a second
  // would take it to about 50.
  rig.brush.blendMode = {BlendKind::AlphaBlend, {0, 0, 0, 0.5f}, nullptr, engine::Vec4(1)};
  rig.StampAt({0, 0, 0});
  for (int x = 0; x < 16; ++x) EXPECT_EQ(rig.TexelAt(x, 15 - x), rig.TexelAt(x, x == 0 ? 1 : 0)) << x;
}

TEST(StampTest, ASoftBrushFadesFromItsCoreToItsEdge) {
  // A single row 33 texels wide puts the centre of texel 16 exactly in the middle, with neighbours
  // 1/33, about 0.03, apart.
  PaintRig rig(33, 1);
  rig.brush.radius = 0.4f;
  rig.brush.hardness = 0.5f;
  rig.brush.blendMode = {BlendKind::Replace, engine::Color::Black, nullptr, engine::Vec4(1)};
  rig.StampAt(rig.TexelPoint(16, 0));
  auto red = [&](int x) { return rig.TexelAt(x, 0).r; };
  EXPECT_EQ(red(16), 0) << "the core is painted whole";
  EXPECT_EQ(red(12), 0);
  // Texels 23, 24 and 25 lie about 0.21, 0.24 and 0.27 from the centre, between half the radius
  // and the radius. Texel 30, at about 0.42, is outside it.
  EXPECT_LT(red(23), red(24));
  EXPECT_LT(red(24), red(25));
  EXPECT_LT(red(25), 200);
  EXPECT_EQ(red(30), 200) << "beyond the radius nothing changes";
  EXPECT_EQ(red(23), red(9)) << "the fade is the same on both sides";
}

}  // namespace
