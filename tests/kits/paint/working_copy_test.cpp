/*
 * Checks that painting goes to a private copy of the surface's texture and leaves shared assets
 * alone. The first tests stamp a surface, then look at the working copy, the base texture and the
 * materials, including those of a second object with the same look. Others replace the picture,
 * through the component or through the material, and expect the copy to start over from it. The
 * last ones cover extreme picture sizes and brushes that cannot paint, which must report the
 * reason just once.
 */
#include <gtest/gtest.h>

#include "engine/debug_log.h"
#include "tests/kits/paint/paint_rig.h"

namespace {

using paint_rig::PaintRig;
using paint_rig::Rgba8;
using paint_rig::Vec3;

// Must equal the default fill of PaintRig, which the tests rely on for unpainted texels.
constexpr Rgba8 kBase{200, 100, 50, 255};
constexpr Rgba8 kPaint{10, 20, 30, 255};

void PaintWith(PaintRig& rig, Rgba8 colour) {
  rig.brush.radius = 0.2f;
  rig.brush.blendMode = {paint::BlendKind::Replace, engine::Color::FromRgba8(colour), nullptr, engine::Vec4(1)};
}

TEST(WorkingCopyTest, PaintingOneObjectNeverShowsOnAnotherThatSharesItsLook) {
  PaintRig rig;
  engine::SceneObject& twin = rig.game.World().CreateObject("Twin");
  // Well outside the brush's reach, so the twin could only change through something it shares with
  // the painted object.
  twin.transform.SetPosition({5, 0, 0});
  auto& twinRenderer = twin.AddComponent<engine::MeshRenderer>();
  twinRenderer.SetSharedMesh(rig.renderer.SharedMesh());
  twinRenderer.SetSharedMaterial(rig.material);
  twin.AddComponent<paint::Paintable>();
  twin.AddComponent<paint::PaintableTexture>();
  PaintWith(rig, kPaint);
  rig.StampAt({0, 0, 0});

  EXPECT_EQ(rig.TexelAt(4, 4), kPaint);
  EXPECT_EQ(rig.base->GetPixel(4, 4), kBase) << "the shared texture is never painted";
  EXPECT_EQ(rig.material->MainTexture(), rig.base) << "nor is the shared material changed";
  EXPECT_EQ(twinRenderer.SharedMaterial(0)->MainTexture(), rig.base) << "the twin still shows the shared texture";
  // Painting has given this renderer a material of its own, which is why the shared material can
  // still point at the base.
  ASSERT_TRUE(rig.renderer.OwnsMaterial(0));
  EXPECT_EQ(rig.renderer.SharedMaterial(0)->MainTexture().get(), &rig.Working()) << "the painted one shows its copy";
}

TEST(WorkingCopyTest, ANewBaseStartsThePictureOver) {
  PaintRig rig;
  PaintWith(rig, kPaint);
  rig.StampAt({0, 0, 0});
  auto fresh = engine::Texture::Solid(16, 4, engine::Color::Green, "Fresh");
  rig.texture.SetBaseTexture(fresh);
  EXPECT_EQ(rig.Working().Width(), 16);
  // Texel (8, 2) lies about 0.13 from the first stamp, within its radius of 0.2, so paint carried
  // over would show here. No frame has run since the base was replaced.
  EXPECT_EQ(rig.TexelAt(8, 2), (Rgba8{0, 255, 0, 255})) << "the paint is gone";
  rig.StampAt({0.3f, 0, 0});
  EXPECT_EQ(rig.TexelAt(13, 2), kPaint);
  EXPECT_EQ(fresh->GetPixel(13, 2), (Rgba8{0, 255, 0, 255})) << "the new base is copied, not painted";
}

TEST(WorkingCopyTest, APictureTheGamePutsOnTheSurfaceIsPaintedOver) {
  PaintRig rig;
  PaintWith(rig, kPaint);
  rig.StampAt({-0.3f, 0, 0});
  // Ends the first stroke. Otherwise the stamp at 0.3 would sweep back to -0.3 and paint texel (1,
  // 4), which must show the new picture.
  rig.StampAt(PaintRig::kAway);
  auto earlier = engine::Texture::Solid(8, 8, engine::Color::Blue, "Earlier result");
  // Swaps the picture through the material, without telling the PaintableTexture; the next
  // painting frame has to notice it.
  rig.renderer.MaterialInstance(0)->SetMainTexture(earlier);
  rig.StampAt({0.3f, 0, 0});
  EXPECT_EQ(rig.TexelAt(1, 4), (Rgba8{0, 0, 255, 255})) << "the old paint went with the old picture";
  EXPECT_EQ(rig.TexelAt(6, 4), kPaint) << "the new stroke lands on the new picture";
  EXPECT_EQ(earlier->GetPixel(6, 4), (Rgba8{0, 0, 255, 255})) << "which is copied, not painted";
}

TEST(WorkingCopyTest, PicturesOfEverySize) {
  for (auto [width, height] : {std::pair{1, 1}, {1, 9}, {7, 1}, {3, 2}, {4096, 4096}}) {
    PaintRig rig(width, height);
    rig.brush.radius = 0.001f;
    rig.brush.blendMode = {paint::BlendKind::Replace, engine::Color::FromRgba8(kPaint), nullptr, engine::Vec4(1)};
    // Aimed at a texel's centre, because in the smaller pictures the brush is far narrower than a
    // texel and would miss the centre from elsewhere. At 4096 it reaches about four texels.
    rig.StampAt(rig.TexelPoint(width / 2, height / 2));
    EXPECT_EQ(rig.TexelAt(width / 2, height / 2), kPaint) << width << "x" << height;
    // In a one-texel picture (0, 0) is the painted texel itself.
    if (width * height > 1) {
      EXPECT_EQ(rig.TexelAt(0, 0), kBase) << width << "x" << height;
    }
  }
}

TEST(WorkingCopyTest, BrushesThatPaintNothingSaySoOnce) {
  struct Case {
    const char* what;
    const char* says;
    void (*arrange)(PaintRig&);
  };
  const Case cases[] = {
      {"a zero radius", "its radius is 0", [](PaintRig& rig) { rig.brush.radius = 0.0f; }},
      {"a scale of zero", "its radius is 0", [](PaintRig& rig) { rig.brushObject.transform.SetLocalScale(Vec3(0)); }},
      {"no custom texture", "no custom texture",
       [](PaintRig& rig) { rig.brush.blendMode.kind = paint::BlendKind::ReplaceCustom; }},
      {"nothing in reach", "no paintable surface is in its reach",
       [](PaintRig& rig) { rig.brushObject.transform.SetPosition({0, 0, 2}); }},
      {"a switched-off surface", "no paintable surface is in its reach",
       [](PaintRig& rig) { rig.paintable.SetEnabled(false); }},
      {"a surface on another layer", "no paintable surface is in its reach",
       [](PaintRig& rig) { rig.brush.layers = engine::LayerBit(3); }},
  };
  for (const Case& c : cases) {
    PaintRig rig;
    PaintWith(rig, kPaint);
    rig.BrushAt({0, 0, 0});
    // Runs last so that it can override the working setup above: each case spoils one thing in a
    // brush that would otherwise paint.
    c.arrange(rig);
    engine::DebugLog::Clear();
    // Several frames, so that a message repeated each frame would be counted more than once.
    rig.game.Frames(5);
    EXPECT_EQ(rig.TexelAt(4, 4), kBase) << c.what;
    int lines = 0;
    for (const auto& line : engine::DebugLog::Lines()) lines += line.text.find("paints nothing") != std::string::npos;
    EXPECT_EQ(lines, 1) << c.what;
    EXPECT_TRUE(engine::DebugLog::Contains(c.says)) << c.what;
  }
}

}  // namespace
