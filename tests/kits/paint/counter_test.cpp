/*
 * Checks the running count of texels that differ from a reference, which ChangeCounter keeps while
 * a brush paints. Random strokes change the working copy, and after each one the counter must
 * agree with Recount, which compares the whole picture from scratch. The reference is either a
 * striped texture or a single colour. A second test swaps the reference and the base texture, and
 * reads the count right after each swap without stepping a frame.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "engine/random.h"
#include "tests/kits/paint/paint_rig.h"

namespace {

using paint::BlendKind;
using paint_rig::PaintRig;
using paint_rig::Rgba8;
using paint_rig::Vec3;

// Blocks 3 texels wide and 2 high alternate like a chessboard: (0, 0) gives 0 and the blue, (3, 0)
// gives 1 and the red, (3, 2) gives 2 and the blue again.
std::shared_ptr<engine::Texture> Stripes(int width, int height) {
  auto picture = engine::Texture::Create(width, height, "Stripes");
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture->SetPixel(x, y, (x / 3 + y / 2) % 2 ? Rgba8{250, 20, 120, 255} : Rgba8{20, 200, 240, 255});
  return picture;
}

// The count the slow way: every texel against the reference at the same coordinate.
int Recount(const engine::Texture& working, const engine::Texture* reference, Rgba8 colour) {
  int differing = 0;
  for (int y = 0; y < working.Height(); ++y)
    for (int x = 0; x < working.Width(); ++x) {
      Rgba8 expected = colour;
      if (reference) {
        // Sampling at texel centres keeps u and v below 1, so the index stays inside the
        // reference. With 50 texels against 17, x = 49 gives u = 0.99 and column 16, the last one.
        const float u = (x + 0.5f) / working.Width(), v = (y + 0.5f) / working.Height();
        expected = reference->GetPixel(static_cast<int>(u * reference->Width()), static_cast<int>(v * reference->Height()));
      }
      differing += working.GetPixel(x, y) != expected;
    }
  return differing;
}

TEST(CounterTest, TheCountFollowsRandomStrokesExactly) {
  constexpr Rgba8 kBlue{20, 200, 240, 255};  // one of the stripes' colours
  struct Case {
    const char* what;
    BlendKind kind;
    Rgba8 brushColour;
    float opacity, hardness;
    int size;
    int referenceSize;  // 0: the reference is the colour below
    Rgba8 referenceColour;
  };
  // The multiply case reaches its reference in one full-strength pass: 200 * 128 / 255 is about
  // 100, green stays 100 and blue becomes 0. Another pass would take red to about 50 and away from
  // it again, so the count has to be able to rise as well as fall.
  const Case cases[] = {
      {"revealing the reference", BlendKind::ReplaceCustom, {255, 255, 255, 255}, 1.0f, 1.0f, 48, 48, {}},
      {"revealing a larger picture", BlendKind::ReplaceCustom, {255, 255, 255, 255}, 1.0f, 1.0f, 40, 64, {}},
      {"revealing softly", BlendKind::ReplaceCustom, {255, 255, 255, 255}, 1.0f, 0.3f, 32, 32, {}},
      {"replace against a smaller picture", BlendKind::Replace, kBlue, 1.0f, 1.0f, 50, 17, {}},
      {"alpha blend against a colour", BlendKind::AlphaBlend, kBlue, 1.0f, 0.5f, 45, 0, kBlue},
      {"multiply against a colour", BlendKind::Multiply, {128, 255, 0, 255}, 1.0f, 0.8f, 30, 0, {100, 100, 0, 255}},
  };
  for (const Case& c : cases) {
    PaintRig rig(c.size, c.size);
    const auto picture = c.referenceSize > 0 ? Stripes(c.referenceSize, c.referenceSize) : nullptr;
    if (picture) rig.counter.SetReference(picture);
    else rig.counter.SetReferenceColour(engine::Color::FromRgba8(c.referenceColour));
    rig.brush.opacity = c.opacity;
    rig.brush.hardness = c.hardness;
    rig.brush.blendMode = {c.kind, engine::Color::FromRgba8(c.brushColour), picture, engine::Vec4(1)};
    EXPECT_EQ(rig.counter.Count(), c.size * c.size) << c.what << ": nothing is like the reference yet";
    // Made anew for each case, so a case's strokes don't depend on how many numbers the cases
    // before it drew.
    engine::Random chance(7);
    for (int stroke = 0; stroke < 6; ++stroke) {
      rig.brush.radius = chance.Range(0.03f, 0.2f);
      for (int frame = 0; frame < 5; ++frame)
        rig.StampAt({chance.Range(-0.6f, 0.6f), chance.Range(-0.6f, 0.6f), chance.Range(-0.05f, 0.05f)});
      // Moving far off ends the stroke, so the next one isn't joined to it by a sweep.
      rig.StampAt(PaintRig::kAway);
      ASSERT_EQ(rig.counter.Count(), Recount(rig.Working(), picture.get(), c.referenceColour))
          << c.what << ", stroke " << stroke;
    }
    // Without this, strokes that changed nothing would pass, as both counts would stay at the full
    // size.
    EXPECT_NE(rig.counter.Count(), c.size * c.size) << c.what << ": the strokes made some texels like it";
    EXPECT_FLOAT_EQ(rig.counter.Ratio(), static_cast<float>(rig.counter.Count()) / (c.size * c.size));
  }
}

TEST(CounterTest, ANewReferenceOrANewPictureIsCountedAfresh) {
  PaintRig rig(16, 16);
  const auto picture = Stripes(16, 16);
  rig.counter.SetReference(picture);
  // The square's corners are about 0.71 from its centre, so one stamp covers it all.
  rig.brush.radius = 2.0f;
  rig.brush.blendMode = {BlendKind::ReplaceCustom, engine::Color::White, picture, engine::Vec4(1)};
  rig.StampAt({0, 0, 0});
  EXPECT_EQ(rig.counter.Count(), 0) << "the whole picture is revealed";
  rig.counter.SetReferenceColour(engine::Color::FromRgba8({20, 200, 240, 255}));
  EXPECT_EQ(rig.counter.Count(), 128) << "half the stripes are of the other colour";
  rig.texture.SetBaseTexture(rig.base);
  EXPECT_EQ(rig.counter.Count(), 256) << "the picture was started over";
}

}  // namespace
