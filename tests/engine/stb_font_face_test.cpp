// The browser's rasteriser against the desktop's: text laid out in the page must take the
// room it takes on the desktop, or labels fitted to their boxes would wrap differently.
#include "engine/stb_font_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/font.h"
#include "engine/font_face.h"

namespace engine {
namespace {

// Adds up advances and kerning in 1/64 pixel and rounds only at the end, so rounding errors do not
// pile up per glyph. The shift rounds up: a pen of 64 gives 1 pixel, 65 gives 2.
int LineWidth(OutlineFace& face, std::u32string_view text, int pixelSize) {
  int32_t pen = 0;
  // Index 0 stands for no previous glyph; the kerning test below checks that the stb face adds
  // nothing for it.
  uint32_t previous = 0;
  for (const char32_t code : text) {
    const GlyphImage glyph = face.Glyph(code, pixelSize);
    pen += face.Kerning(previous, glyph.index, pixelSize) + glyph.advance;
    previous = glyph.index;
  }
  return (pen + 63) >> 6;
}

TEST(StbFontFace, MeasuresAsFreeTypeDoesForEveryGameFont) {
  const std::u32string samples[] = {U"Cat Salon", U"AVATAR WAVE Today", U"Coins: 1250", U"Tap to play!",
                                    U"Le caf\u00E9 du chat", U"jjj ||| mmm"};
  for (const auto& file : {kRegularFontFile, kBoldFontFile, kRoundedFontFile, kRoundedRegularFontFile}) {
    std::string failure;
    const auto freetype = OpenOutlineFace(file, failure);
    const auto stb = OpenStbOutlineFace(file, failure);
    // Both faces are dereferenced below, so a font that fails to open must end the test here.
    ASSERT_TRUE(freetype && stb) << file << ": " << failure;
    for (const int size : {11, 16, 24, 37, 48, 96}) {
      const LineMetrics want = freetype->Metrics(size);
      const LineMetrics got = stb->Metrics(size);
      EXPECT_NEAR(got.ascender, want.ascender, 1) << file << " at " << size;
      EXPECT_NEAR(got.lineHeight, want.lineHeight, 1) << file << " at " << size;
      for (const auto& text : samples) {
        const int expected = LineWidth(*freetype, text, size);
        // The tolerance is a fiftieth of the expected width but at least 2 pixels: 100 allows 2,
        // 300 allows 6. The subtraction gives the sample's position in the array, which works
        // because text is a reference into it.
        EXPECT_NEAR(LineWidth(*stb, text, size), expected, std::max(2, expected / 50)) << file << " at " << size << " sample " << (&text - samples);
      }
      // A glyph's picture sits where FreeType puts it, give or take its antialiased edge.
      const GlyphImage a = freetype->Glyph(U'g', size);
      const GlyphImage b = stb->Glyph(U'g', size);
      EXPECT_EQ(b.index, a.index);
      EXPECT_NEAR(b.left, a.left, 1) << file << " at " << size;
      EXPECT_NEAR(b.top, a.top, 1) << file << " at " << size;
      EXPECT_NEAR(b.width, a.width, 2) << file << " at " << size;
      EXPECT_NEAR(b.height, a.height, 2) << file << " at " << size;
    }
  }
}

TEST(StbFontFace, KernsWithTheFontsKerningTable) {
  std::string failure;
  const auto freetype = OpenOutlineFace(kRegularFontFile, failure);
  const auto stb = OpenStbOutlineFace(kRegularFontFile, failure);
  ASSERT_TRUE(freetype && stb);
  // FreeType's glyph indices are used for both faces, which holds only while the two number glyphs
  // alike.
  const uint32_t a = freetype->Glyph(U'A', 48).index;
  const uint32_t v = freetype->Glyph(U'V', 48).index;
  // Without a real negative kern here, the comparison below could pass with both faces returning
  // 0.
  ASSERT_LT(freetype->Kerning(a, v, 48), 0) << "DejaVu Sans kerns AV";
  EXPECT_EQ(stb->Kerning(a, v, 48), freetype->Kerning(a, v, 48));
  EXPECT_EQ(stb->Kerning(0, v, 48), 0);
}

TEST(StbFontFace, FilesItCannotReadGiveTheReason) {
  const auto folder = std::filesystem::temp_directory_path() / "catsalon_stb_font_face";
  std::filesystem::create_directories(folder);
  // Each temporary stream closes at the end of its statement, so the bytes are on disk before the
  // face opens the file.
  std::ofstream(folder / "short.ttf") << "abc";
  // These 38 bytes get past the length check that stops the 3-byte file, so the content itself is
  // refused.
  std::ofstream(folder / "text.ttf") << "this is plainly not a font file at all";
  struct Case {
    std::filesystem::path file;
    const char* reason;
  };
  for (const Case& c : {Case{folder / "missing.ttf", "No such file or directory"}, Case{folder / "short.ttf", "too short"},
                        Case{folder / "text.ttf", "not a font"}}) {
    // Fresh for each case, so a reason left by an earlier file cannot satisfy the search.
    std::string failure;
    EXPECT_EQ(OpenStbOutlineFace(c.file, failure), nullptr) << c.file;
    EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
  }
  // The checks above are EXPECTs, so a failed one still reaches this cleanup.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
