/*
 * Renders SVG text and the built-in drawings through librsvg and checks the resulting pixels, the
 * log and the texture cache. RenderSvg takes the text itself, while VectorTexture takes a
 * drawing's name with a size and, if wanted, colours for its named parts. The log is shared state,
 * so tests that count or search its lines clear it first.
 */
#include <gtest/gtest.h>

#include "engine/debug_log.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/VectorArt.h"
#include "tests/support/expected_errors.h"

namespace {

using engine::DebugLog;
using engine::LogLevel;

constexpr const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect x="0" y="0" width="5" height="10" fill="#FF0000"/></svg>)";

TEST(VectorArtTest, DrawsStraightAlphaWithSoftEdges) {
  const auto circle = art::RenderSvg(
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><circle cx="32" cy="32" r="20.5" fill="#336699" opacity="0.5"/></svg>)",
      64, 64, "circle");
  // Premultiplied pixels would read about 26, 51 and 77 here instead of 51, 102 and 153.
  const engine::Rgba8 centre = circle->GetPixel(32, 32);
  // Straight alpha: the colour stays the file's colour at half strength, not darkened.
  EXPECT_NEAR(centre.r, 0x33, 2);
  EXPECT_NEAR(centre.g, 0x66, 2);
  EXPECT_NEAR(centre.b, 0x99, 2);
  EXPECT_NEAR(centre.a, 128, 2);
  EXPECT_EQ(circle->GetPixel(2, 2).a, 0);
  // Antialiased: somewhere along the rim a pixel is partly covered.
  bool partial = false;
  // The rim crosses this row at 32 - 20.5 = 11.5, in the middle of a pixel. Fully covered pixels
  // have an alpha near 128, so a value between 0 and 120 can only come from the rim.
  for (int x = 0; x < 32; ++x) {
    const int a = circle->GetPixel(x, 32).a;
    partial = partial || (a > 0 && a < 120);
  }
  EXPECT_TRUE(partial);
}

TEST(VectorArtTest, FitsTheDrawingIntoTheSizeAsked) {
  const auto wide = art::RenderSvg(kSquare, 40, 20, "half");
  ASSERT_EQ(wide->Width(), 40);
  ASSERT_EQ(wide->Height(), 20);
  // A 10x10 drawing in a 40x20 box is 20 pixels wide and centred: its left half is red.
  EXPECT_EQ(wide->GetPixel(5, 10).a, 0);
  // The scale is 2 and the margin 10 on each side, so columns 10 to 19 are red. Column 5 lies in
  // the margin and column 25 in the half that the rect leaves clear.
  EXPECT_EQ(wide->GetPixel(12, 10), (engine::Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(wide->GetPixel(25, 10).a, 0);
}

TEST(VectorArtTest, BrokenTextLogsAndGivesAGreyTile) {
  testing_support::ExpectErrorLines({
      "VectorArt: \"broken\" is not a picture librsvg can read: XML parse error: Error domain 1 code 5 on line 1 column 11 of data: Extra content at the end of the document",
  });
  DebugLog::Clear();
  const auto tile = art::RenderSvg("<svg this is not", 8, 8, "broken");
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "\"broken\""));
  EXPECT_EQ(tile->GetPixel(4, 4), art::palette::Steel.ToRgba8());
}

TEST(VectorArtTest, BuiltInFilesAreCachedPerSizeAndColouring) {
  const auto a = art::VectorTexture("tools/shampoo", 32, 64, {{"body", art::palette::Aqua}, {"accent", art::palette::Candy}});
  const auto b = art::VectorTexture("tools/shampoo", 32, 64, {{"body", art::palette::Aqua}, {"accent", art::palette::Candy}});
  const auto other = art::VectorTexture("tools/shampoo", 32, 64, {{"body", art::palette::Grass}, {"accent", art::palette::Candy}});
  // The same name, size and colours must give back the very same texture, not just an equal
  // picture.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, other);
  // Only the body's colour differs between the two, so this pixel has to lie on the body.
  EXPECT_NE(a->GetPixel(16, 56), other->GetPixel(16, 56));
}

TEST(VectorArtTest, EveryBuiltInFileDrawsWithoutErrors) {
  DebugLog::Clear();
  ASSERT_FALSE(art::VectorNames().empty());
  for (std::string_view name : art::VectorNames()) {
    const auto texture = art::VectorTexture(name, 64, 64);
    bool seen = false;
    for (const engine::Rgba8& pixel : texture->Data()) seen = seen || pixel.a > 0;
    EXPECT_TRUE(seen) << name;
  }
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);
}

TEST(VectorArtTest, AMissingFileIsReportedOnce) {
  testing_support::ExpectErrorLines({"VectorArt: there is no picture \"nowhere/nothing.svg\""});
  DebugLog::Clear();
  art::VectorTexture("nowhere/nothing", 8, 8);
  art::VectorTexture("nowhere/nothing", 16, 16);
  // The two calls ask for different sizes, yet one error is logged: a missing drawing is reported
  // by name, not once per size.
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 1u);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "nowhere/nothing.svg"));
}

}  // namespace
