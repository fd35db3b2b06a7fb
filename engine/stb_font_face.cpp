#include "engine/stb_font_face.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

namespace {

int32_t To26_6(float pixels) { return static_cast<int32_t>(std::lround(pixels * 64.0f)); }
int32_t RoundToPixel(int32_t value26_6) { return (value26_6 + 32) & ~63; }

class StbOutlineFace final : public OutlineFace {
 public:
  static constexpr int kFullKerningSize = 25;

  explicit StbOutlineFace(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

  bool Init() {
    const int offset = stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
    return offset >= 0 && stbtt_InitFont(&info_, bytes_.data(), offset) != 0;
  }

  LineMetrics Metrics(int pixelSize) override {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &lineGap);
    const float scale = Scale(pixelSize);
    LineMetrics metrics;
    metrics.ascender = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale - 1.0f / 64.0f));
    metrics.lineHeight = (RoundToPixel(To26_6(static_cast<float>(ascent - descent + lineGap) * scale))) >> 6;
    return metrics;
  }

  GlyphImage Glyph(char32_t code, int pixelSize) override {
    GlyphImage glyph;
    const int index = stbtt_FindGlyphIndex(&info_, static_cast<int>(code));
    glyph.index = static_cast<uint32_t>(index);
    const float scale = Scale(pixelSize);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_, index, &advance, &bearing);
    glyph.advance = RoundToPixel(To26_6(static_cast<float>(advance) * scale));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_, index, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return glyph;
    glyph.left = x0;
    glyph.top = -y0;
    glyph.width = x1 - x0;
    glyph.height = y1 - y0;
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
    stbtt_MakeGlyphBitmap(&info_, glyph.coverage.data(), glyph.width, glyph.height, glyph.width, scale, scale, index);
    return glyph;
  }

  // Only the old kerning table, as FreeType reads it: pairs a font keeps in its positioning
  // table would move text by a pixel here and there against the desktop. Like FreeType, small
  // sizes kern less, so that a pair never closes up entirely.
  int32_t Kerning(uint32_t left, uint32_t right, int pixelSize) override {
    if (left == 0 || !info_.kern) return 0;
    const int units = stbtt__GetGlyphKernInfoAdvance(&info_, static_cast<int>(left), static_cast<int>(right));
    int32_t kerning = To26_6(static_cast<float>(units) * Scale(pixelSize));
    if (pixelSize < kFullKerningSize) kerning = kerning * pixelSize / kFullKerningSize;
    return RoundToPixel(kerning);
  }

 private:
  // A pixel size is the em's size, as FreeType takes it.
  float Scale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(pixelSize)); }

  std::vector<unsigned char> bytes_;  // stb reads the font in place
  stbtt_fontinfo info_{};
};

}  // namespace

std::unique_ptr<OutlineFace> OpenStbOutlineFace(const std::filesystem::path& file, std::string& failure) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    failure = std::strerror(errno);
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // stb trusts the tables it is given: it reads only the game's own font files, and a file
  // too short to hold a table directory is refused before it looks.
  if (bytes.size() < 12) {
    failure = "too short to be a font";
    return nullptr;
  }
  auto face = std::make_unique<StbOutlineFace>(std::move(bytes));
  if (!face->Init()) {
    failure = "not a font stb_truetype can read";
    return nullptr;
  }
  return face;
}

}  // namespace engine
