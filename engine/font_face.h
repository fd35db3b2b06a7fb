#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/texture.h"

namespace engine {

// What the text layout (engine/font.h) needs of a rasteriser. The desktop's is FreeType
// (font_face.cpp); the browser's is stb_truetype (font_face_web.cpp). Callers hold the
// fonts' one lock, so a face need not be safe to share between threads.

struct GlyphImage {
  uint32_t index = 0;   // the font's glyph number, for kerning; 0 is the missing glyph
  int32_t advance = 0;  // in 1/64 pixels
  int left = 0;         // from the pen to the bitmap's left column
  int top = 0;          // from the baseline up to the bitmap's top row
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;  // width x height, row by row
};

struct LineMetrics {
  int ascender = 0;    // whole pixels from the top of a line to its baseline
  int lineHeight = 0;  // whole pixels between two baselines
};

class OutlineFace {
 public:
  virtual ~OutlineFace() = default;
  virtual LineMetrics Metrics(int pixelSize) = 0;
  virtual GlyphImage Glyph(char32_t code, int pixelSize) = 0;
  // The pen's shift between two glyphs, in 1/64 pixels.
  virtual int32_t Kerning(uint32_t left, uint32_t right, int pixelSize) = 0;
};

// A colour font's pictures at their own size, straight alpha; null for a code point it
// does not have.
class EmojiSource {
 public:
  virtual ~EmojiSource() = default;
  virtual std::shared_ptr<const Texture> Picture(char32_t code) = 0;
};

// Null, with the reason in `failure`, for a file that cannot be used.
std::unique_ptr<OutlineFace> OpenOutlineFace(const std::filesystem::path& file, std::string& failure);
std::unique_ptr<EmojiSource> OpenEmojiSource(const std::filesystem::path& file, std::string& failure);

// "U+1F431" for a code point: the pictures' names.
std::string CodePointName(char32_t code);

}  // namespace engine
