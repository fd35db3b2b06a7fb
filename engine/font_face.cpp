// The desktop's rasteriser: FreeType.
#include "engine/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>

#include "engine/debug_log.h"

namespace engine {

namespace {

// Deliberately never destroyed: a font still held by some static at exit must not find its
// library gone. Only ever used under the fonts' lock.
FT_Library Library() {
  // The initialiser runs once, so a failed start is not tried again: later calls get the same null
  // and the error is logged a single time.
  static FT_Library library = [] {
    FT_Library created = nullptr;
    if (FT_Init_FreeType(&created) != 0) {
      DebugLog::Error("Font: FreeType could not start; all text will be blank");
      return static_cast<FT_Library>(nullptr);
    }
    return created;
  }();
  return library;
}

// Opens the first face in the file (index 0). A library that did not start is given error -1 and
// takes the same failure path as an unreadable file. `failure` is written only on failure, and on
// success the caller owns the face and must release it with FT_Done_Face.
FT_Face OpenFace(const std::filesystem::path& file, std::string& failure) {
  FT_Library library = Library();
  FT_Face face = nullptr;
  const FT_Error error = library ? FT_New_Face(library, file.c_str(), 0, &face) : -1;
  if (error == 0) return face;
  failure = "FreeType error " + std::to_string(error);
  return nullptr;
}

// Rounds 1/64 pixel units up to whole pixels: 64 gives 1, while 65 gives (65 + 63) >> 6 = 2, so a
// line is not cut short by a fraction.
int CeilPixels(FT_Pos value26_6) { return static_cast<int>((value26_6 + 63) >> 6); }

// Owns the FT_Face. FreeType keeps one current size and one glyph slot per face, so each method
// sets its size first, and Glyph copies the bitmap out before the next load overwrites it.
class FreeTypeFace final : public OutlineFace {
 public:
  explicit FreeTypeFace(FT_Face face) : face_(face) {}
  ~FreeTypeFace() override { FT_Done_Face(face_); }

  LineMetrics Metrics(int pixelSize) override {
    LineMetrics metrics;
    if (UseSize(pixelSize)) {
      metrics.ascender = CeilPixels(face_->size->metrics.ascender);
      metrics.lineHeight = CeilPixels(face_->size->metrics.height);
    }
    return metrics;
  }

  GlyphImage Glyph(char32_t code, int pixelSize) override {
    GlyphImage glyph;
    // A code the font lacks gives index 0, and loading that draws the font's missing-glyph shape.
    // If sizing or loading fails, the result keeps its index but has no advance and no coverage.
    glyph.index = FT_Get_Char_Index(face_, code);
    if (!UseSize(pixelSize) || FT_Load_Glyph(face_, glyph.index, FT_LOAD_RENDER) != 0) return glyph;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = static_cast<int32_t>(slot->advance.x);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // Bitmaps in other pixel modes leave width and height at 0: the glyph still moves the pen but
    // draws nothing.
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (mono || bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      glyph.width = static_cast<int>(bitmap.width);
      glyph.height = static_cast<int>(bitmap.rows);
    }
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y) {
      // Rows are pitch bytes apart, which can be more than the width because of padding.
      const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < glyph.width; ++x) {
        // Mono rows pack eight pixels into a byte, leftmost in the highest bit: x = 10 reads byte
        // 1 shifted by 5, and the bit becomes 0 or 255.
        const uint8_t value = mono ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
        glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = value;
      }
    }
    return glyph;
  }

  int32_t Kerning(uint32_t left, uint32_t right, int pixelSize) override {
    // A left index of 0 gives no kerning. The size must be set before asking, because
    // FT_KERNING_DEFAULT returns distances scaled to the current size.
    if (!FT_HAS_KERNING(face_) || left == 0 || !UseSize(pixelSize)) return 0;
    FT_Vector delta{0, 0};
    return FT_Get_Kerning(face_, left, right, FT_KERNING_DEFAULT, &delta) == 0 ? static_cast<int32_t>(delta.x) : 0;
  }

 private:
  bool UseSize(int pixelSize) {
    if (pixelSize == currentSize_) return true;
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    // Remembered only after success, so a refused size is tried again on the next call.
    currentSize_ = pixelSize;
    return true;
  }

  FT_Face face_;
  int currentSize_ = 0;
};

class FreeTypeEmoji final : public EmojiSource {
 public:
  explicit FreeTypeEmoji(FT_Face face) : face_(face) { ChooseSize(); }
  ~FreeTypeEmoji() override { FT_Done_Face(face_); }

  std::shared_ptr<const Texture> Picture(char32_t code) override {
    const FT_UInt index = FT_Get_Char_Index(face_, code);
    // Unlike FreeTypeFace::Glyph, index 0 is refused here, so the font's missing-glyph shape is
    // not passed off as a picture.
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0) return nullptr;
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    const bool bgra = bitmap.pixel_mode == FT_PIXEL_MODE_BGRA;
    if (width < 1 || height < 1 || (!bgra && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)) return nullptr;
    auto picture = Texture::Create(width, height, CodePointName(code));
    for (int y = 0; y < height; ++y) {
      const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
      Rgba8* out = picture->Row(y);
      for (int x = 0; x < width; ++x) {
        if (!bgra) {
          // Grey bitmaps carry coverage only, so they become black with the coverage as alpha.
          out[x] = {0, 0, 0, row[x]};
          continue;
        }
        // FreeType hands colour bitmaps over premultiplied; textures keep straight alpha.
        const unsigned char* p = row + 4 * x;
        const uint32_t alpha = p[3];
        // Undoes the premultiplying, with alpha / 2 added to round: 64 at alpha 128 gives (16320 +
        // 64) / 128 = 128. Zero alpha is caught before the division, and a colour larger than its
        // alpha is capped at 255.
        const auto straight = [alpha](uint32_t c) {
          return static_cast<uint8_t>(alpha == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + alpha / 2) / alpha));
        };
        // The source bytes run blue, green, red, alpha, hence the reversed order.
        out[x] = {straight(p[2]), straight(p[1]), straight(p[0]), static_cast<uint8_t>(alpha)};
      }
    }
    return picture;
  }

 private:
  // Colour fonts of this kind hold bitmaps at a few fixed sizes: take the largest and scale
  // down from it, which looks better than scaling a small one up.
  void ChooseSize() {
    if (face_->num_fixed_sizes > 0) {
      int best = 0;
      for (int i = 1; i < face_->num_fixed_sizes; ++i) {
        if (face_->available_sizes[i].height > face_->available_sizes[best].height) best = i;
      }
      FT_Select_Size(face_, best);
    } else {
      // A font without fixed sizes is scalable, so one size is set here for all its pictures.
      FT_Set_Pixel_Sizes(face_, 0, 128);
    }
  }

  FT_Face face_;
};

}  // namespace

std::unique_ptr<OutlineFace> OpenOutlineFace(const std::filesystem::path& file, std::string& failure) {
  FT_Face face = OpenFace(file, failure);
  if (!face) return nullptr;
  return std::make_unique<FreeTypeFace>(face);
}

std::unique_ptr<EmojiSource> OpenEmojiSource(const std::filesystem::path& file, std::string& failure) {
  FT_Face face = OpenFace(file, failure);
  if (!face) return nullptr;
  return std::make_unique<FreeTypeEmoji>(face);
}

}  // namespace engine
