/*
 * Checks texel by texel how stencil_cut_out::Build punches the full-alpha texels of a design out
 * of a sheet, and what Mismatch reports when the two do not fit. A table of cases varies the
 * alpha, the look of the hole and the design's size on a 4 x 4 sheet, while null inputs and the
 * wording of the report have tests of their own. Sheet and Design make a new texture at each call,
 * so no case sees another's pixels.
 */
#include <gtest/gtest.h>

#include "game/activities/makeover/StencilCutOut.h"

namespace {

using engine::Rgba8;
using engine::Texture;
using stencil_cut_out::Hole;
using TexturePtr = std::shared_ptr<Texture>;

// The tint and the partial alpha tell an untouched texel from a white one and from both kinds of
// hole.
const Rgba8 kSheet{200, 220, 255, 180};
const Rgba8 kCutWhite{255, 255, 255, 0};
// This hole is as transparent as the white one but keeps the sheet's colour, so only the colour
// channels tell the two apart.
const Rgba8 kCutKeep{200, 220, 255, 0};


TexturePtr Sheet(int size) { return Texture::Solid(size, size, engine::Color::FromRgba8(kSheet)); }

// A clear design of that size with one texel of the given alpha.
TexturePtr Design(int size, int x, int y, uint8_t alpha) {
  auto design = Texture::Create(size, size);
  design->Fill(Rgba8{0, 0, 0, 0});
  // The colour appears in no expected result, so a design whose colour leaked into the sheet would
  // be caught.
  design->SetPixel(x, y, Rgba8{10, 200, 30, alpha});
  return design;
}

TEST(StencilCutOutTest, DesignTexelsOfFullAlphaAreCutOutOfTheSheet) {
  struct Case {
    const char* name;
    int designSize;
    int designX, designY;
    uint8_t alpha;
    Hole hole;
    // An empty list means the sheet must come through whole, and hole_look then plays no part.
    std::vector<std::pair<int, int>> cut;  // the sheet texels that become holes
    Rgba8 hole_look;
  };
  // Sizes are matched by reading the design at the middle of each sheet texel. With 8 over 4,
  // sheet texel 1, 2 reads design texel 1.5 * 2 = 3, 2.5 * 2 = 5, so a design texel at 2, 5 is
  // never read.
  const Case cases[] = {
      {"a design texel at creation", 4, 1, 2, 255, Hole::ClearWhite, {{1, 2}}, kCutWhite},
      {"a design texel at Next keeps the sheet's colour", 4, 1, 2, 255, Hole::ClearOnly, {{1, 2}}, kCutKeep},
      {"just below full alpha is background", 4, 1, 2, 254, Hole::ClearWhite, {}, kCutWhite},
      {"a larger design is read at each sheet texel", 8, 3, 5, 255, Hole::ClearWhite, {{1, 2}}, kCutWhite},
      {"a larger design's texel between sheet texels is missed", 8, 2, 5, 255, Hole::ClearWhite, {}, kCutWhite},
      {"a smaller design covers several sheet texels", 2, 0, 1, 255, Hole::ClearWhite, {{0, 2}, {1, 2}, {0, 3}, {1, 3}},
       kCutWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TexturePtr sheet = Sheet(4);
    const TexturePtr cut = stencil_cut_out::Build(sheet, Design(c.designSize, c.designX, c.designY, c.alpha), c.hole);
    ASSERT_NE(cut, sheet);
    ASSERT_EQ(cut->Width(), 4);
    ASSERT_EQ(cut->Height(), 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        const bool hole = std::find(c.cut.begin(), c.cut.end(), std::make_pair(x, y)) != c.cut.end();
        EXPECT_TRUE(cut->GetPixel(x, y) == (hole ? c.hole_look : kSheet)) << "texel " << x << ", " << y;
      }
    EXPECT_TRUE(sheet->GetPixel(1, 2) == kSheet) << "the plain sheet is never changed";
  }
}

TEST(StencilCutOutTest, AMissingDesignOrSheetStillGivesASheet) {
  const TexturePtr whole = stencil_cut_out::Build(Sheet(4), nullptr, Hole::ClearWhite);
  ASSERT_EQ(whole->Width(), 4);
  for (const Rgba8 texel : whole->Data()) EXPECT_TRUE(texel == kSheet);

  // With no sheet, the result takes the design's size and is opaque white outside the hole.
  const TexturePtr plain = stencil_cut_out::Build(nullptr, Design(4, 0, 0, 255), Hole::ClearWhite);
  ASSERT_EQ(plain->Width(), 4);
  EXPECT_TRUE(plain->GetPixel(0, 0) == kCutWhite);
  EXPECT_TRUE(plain->GetPixel(1, 0) == (Rgba8{255, 255, 255, 255}));
}

TEST(StencilCutOutTest, AMismatchNamesTheStencilAndBothSizes) {
  EXPECT_FALSE(stencil_cut_out::Mismatch(Sheet(4), Design(4, 0, 0, 255), "stencil 1 of set 2"));
  const auto larger = stencil_cut_out::Mismatch(Sheet(4), Design(8, 0, 0, 255), "stencil 1 of set 2");
  // Stops the test here if there is no message, since the lines below look inside it.
  ASSERT_TRUE(larger);
  EXPECT_NE(larger->find("stencil 1 of set 2"), std::string::npos);
  EXPECT_NE(larger->find("8x8"), std::string::npos);
  EXPECT_NE(larger->find("4x4"), std::string::npos);
  const auto missing = stencil_cut_out::Mismatch(Sheet(4), nullptr, "stencil 0 of set 3");
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->find("stencil 0 of set 3 has no design"), std::string::npos);
}

}  // namespace
