/*
 * Turns UTF-8 text into pixels, through outline fonts for text and picture sources for emoji. Text
 * is decoded to code points, split into lines and laid out glyph by glyph; measuring and drawing
 * share that layout, so their widths agree. Fonts are cached per file, and each keeps the glyphs,
 * metrics or pictures it has already made. The methods of both Face structs take no lock, so their
 * callers must hold the one in State(). A file that cannot be opened still gives a font object,
 * which draws nothing or, for emoji, a placeholder.
 */
#include "engine/font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/canvas_raster.h"
#include "engine/debug_log.h"
#include "engine/font_face.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The lead byte of a multi-byte sequence: its marker bits, the sequence's length, and the
// smallest code point that needs that length (anything smaller is an overlong form).
struct Utf8Form {
  uint8_t mask;
  uint8_t lead;
  size_t length;
  char32_t smallest;
};
// The lead byte 0xF0 matches the last form, as 0xF0 & 0xF8 is 0xF0. The bytes F0 9F 90 B1 then
// build up 0, 0x1F, 0x7D0 and 0x1F431.
constexpr Utf8Form kForms[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

// Neither rasteriser is safe to share between threads, and every font goes through one, so
// one lock covers all font work. The state is deliberately never destroyed: a font still
// held by some static at exit must not find its rasteriser gone.
struct FontState {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<Font>> fonts;
  std::map<std::string, std::shared_ptr<EmojiFont>> emojiFonts;
};

FontState& State() {
  static FontState* state = new FontState;
  return *state;
}

void LogCannotOpen(const char* what, const std::filesystem::path& file, const std::string& failure) {
  DebugLog::Error(std::string(what) + ": cannot open \"" + file.string() + "\" (" + failure + "); it will draw blank");
}

// The path is tidied as text only, without asking the disk: fonts/./a.ttf and fonts/a.ttf share an
// entry, but a symbolic link gets its own.
std::string CacheKey(const std::filesystem::path& file) { return file.lexically_normal().string(); }

bool ValidPixelSize(int pixelSize, const char* what) {
  if (pixelSize >= 1 && pixelSize <= Font::kMaxPixelSize) return true;
  DebugLog::Error(std::string(what) + ": pixel size " + std::to_string(pixelSize) + " is outside 1.." +
                  std::to_string(Font::kMaxPixelSize));
  return false;
}

// Rounds 1/64 pixels up to whole ones: 64 gives 1 and 65 gives 2.
int CeilPixels(int32_t value26_6) { return (value26_6 + 63) >> 6; }

bool IsVariationSelector(char32_t c) { return c == 0xFE0E || c == 0xFE0F; }

// The views point into the given text, which must outlive them. There is at least one line, and a
// trailing newline adds an empty one: "a\n" gives "a" and "".
std::vector<std::u32string_view> SplitLines(const std::u32string& text) {
  std::vector<std::u32string_view> lines;
  std::u32string_view rest = text;
  while (true) {
    const size_t end = rest.find(U'\n');
    lines.push_back(rest.substr(0, end));
    if (end == std::u32string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char32_t>(lead);
      ++i;
      continue;
    }
    const auto form = std::find_if(std::begin(kForms), std::end(kForms),
                                   [lead](const Utf8Form& f) { return (lead & f.mask) == f.lead; });
    if (form == std::end(kForms)) {
      out += kReplacement;
      ++i;
      continue;
    }
    const size_t length = form->length;
    char32_t code = lead & static_cast<uint8_t>(~form->mask);
    size_t read = 1;
    // Stops at a byte that does not continue the sequence and leaves it for the next round, so a
    // cut-off sequence followed by 'A' gives one U+FFFD and then the 'A'.
    while (read < length && i + read < text.size() && (static_cast<uint8_t>(text[i + read]) & 0xC0) == 0x80) {
      code = (code << 6) | (static_cast<uint8_t>(text[i + read]) & 0x3F);
      ++read;
    }
    i += read;
    // Refuses cut-off and overlong sequences, surrogates and codes past the Unicode range. The
    // bytes C0 80 decode to 0, below the 0x80 that two bytes need, and become one U+FFFD.
    const bool valid = read == length && code >= form->smallest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    out += valid ? code : kReplacement;
  }
  return out;
}

// ---- Font -------------------------------------------------------------------------------

struct Font::Face {
  std::filesystem::path file;
  std::unique_ptr<OutlineFace> outline;
  std::unordered_map<uint64_t, GlyphImage> glyphs;  // key: pixel size << 32 | code point
  std::map<int, LineMetrics> metrics;

  const LineMetrics& MetricsFor(int pixelSize) {
    auto found = metrics.find(pixelSize);
    if (found != metrics.end()) return found->second;
    return metrics.emplace(pixelSize, outline->Metrics(pixelSize)).first->second;
  }

  const GlyphImage& GlyphFor(char32_t code, int pixelSize) {
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | code;
    auto found = glyphs.find(key);
    if (found != glyphs.end()) return found->second;
    // Map entries stay in place as others are added, so the returned reference outlasts later
    // lookups.
    return glyphs.emplace(key, outline->Glyph(code, pixelSize)).first->second;
  }

  // Calls place(glyph, penX) for each drawable glyph of the line, penX in whole pixels from
  // the line's start, and returns the line's advance width. The pen runs in 1/64 pixels so
  // that rounding does not pile up along a line.
  template <class PlaceFn>
  int LayOut(std::u32string_view line, int pixelSize, PlaceFn&& place) {
    int32_t pen = 0;
    uint32_t previous = 0;
    for (const char32_t code : line) {
      if (code < 0x20) continue;  // '\r' and other controls have no picture
      const GlyphImage& glyph = GlyphFor(code, pixelSize);
      pen += outline->Kerning(previous, glyph.index, pixelSize);
      // Rounds the pen to the nearest pixel for this glyph only. With three advances of 84 (1.3125
      // pixels) the pen stands at 252 and gives pixel 4, where rounding each advance would give 3.
      place(glyph, (pen + 32) >> 6);
      pen += glyph.advance;
      previous = glyph.index;
    }
    return CeilPixels(pen);
  }
};

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Get(const std::filesystem::path& file) {
  FontState& state = State();
  std::lock_guard lock(state.mutex);
  std::shared_ptr<Font>& cached = state.fonts[CacheKey(file)];
  // A font that failed to open is cached as well, so its error is logged once and the file is not
  // tried again. The lock is held while opening, so two threads cannot open the same file twice.
  if (!cached) {
    auto face = std::make_unique<Face>();
    face->file = file;
    std::string failure;
    face->outline = OpenOutlineFace(file, failure);
    if (!face->outline) LogCannotOpen("Font", file, failure);
    cached.reset(new Font(std::move(face)));
  }
  return cached;
}

std::shared_ptr<Font> Font::Regular() { return Get(kRegularFontFile); }
std::shared_ptr<Font> Font::Bold() { return Get(kBoldFontFile); }
std::shared_ptr<Font> Font::Rounded() { return Get(kRoundedFontFile); }
std::shared_ptr<Font> Font::RoundedRegular() { return Get(kRoundedRegularFontFile); }

// Needs no lock: Get sets the outline before it hands the font out, and nothing here changes it
// later.
bool Font::IsLoaded() const { return face_->outline != nullptr; }
const std::filesystem::path& Font::File() const { return face_->file; }

int Font::LineHeight(int pixelSize) const {
  if (!IsLoaded() || !ValidPixelSize(pixelSize, "Font")) return 0;
  std::lock_guard lock(State().mutex);
  return face_->MetricsFor(pixelSize).lineHeight;
}

TextExtent Font::MeasureText(std::string_view text, int pixelSize) const {
  if (!IsLoaded() || text.empty() || !ValidPixelSize(pixelSize, "Font")) return {};
  // Decoding touches no shared state, so it is done before taking the lock.
  const std::u32string codes = DecodeUtf8(text);
  std::lock_guard lock(State().mutex);
  const auto lines = SplitLines(codes);
  TextExtent extent;
  for (const auto line : lines) {
    extent.width = std::max(extent.width, face_->LayOut(line, pixelSize, [](const GlyphImage&, int) {}));
  }
  // Empty lines count towards the height, including the one after a trailing newline.
  extent.height = static_cast<int>(lines.size()) * face_->MetricsFor(pixelSize).lineHeight;
  return extent;
}

void Font::DrawText(Texture& target, std::string_view text, int x, int y, int pixelSize, const Color& color,
                    TextAlign align) const {
  if (!IsLoaded() || text.empty() || !ValidPixelSize(pixelSize, "Font")) return;
  const std::u32string codes = DecodeUtf8(text);
  const Rgba8 ink = color.ToRgba8();
  if (ink.a == 0) return;
  std::lock_guard lock(State().mutex);
  const LineMetrics metrics = face_->MetricsFor(pixelSize);
  const auto blendGlyph = [&](const GlyphImage& glyph, int originX, int baseline) {
    const int left = originX + glyph.left;
    const int top = baseline - glyph.top;
    // Clips the glyph to the target, in the glyph's own coordinates. A glyph 10 wide at left = -3
    // draws columns 3 to 9; one wholly outside gets x0 >= x1 or y0 >= y1, and the loops do not
    // run.
    const int x0 = std::max(0, -left);
    const int x1 = std::min(glyph.width, target.Width() - left);
    const int y0 = std::max(0, -top);
    const int y1 = std::min(glyph.height, target.Height() - top);
    for (int gy = y0; gy < y1; ++gy) {
      Rgba8* row = target.Row(top + gy);
      const uint8_t* coverage = glyph.coverage.data() + static_cast<size_t>(gy) * glyph.width;
      for (int gx = x0; gx < x1; ++gx) {
        if (coverage[gx] == 0) continue;
        // The ink's alpha is scaled by the glyph's coverage, which gives smooth edges.
        const Rgba8 src{ink.r, ink.g, ink.b, static_cast<uint8_t>(Div255(uint32_t{coverage[gx]} * ink.a))};
        row[left + gx] = BlendOver(row[left + gx], src);
      }
    }
  };
  // y is the top of the first line, while glyphs are placed from the baseline: y = 10 with an
  // ascender of 20 puts it at 30.
  int baseline = y + metrics.ascender;
  for (const auto line : SplitLines(codes)) {
    int start = x;
    // Each line is aligned by its own width, so it is laid out once to measure and again to draw.
    // With x = 100 and a width of 41, a centred line starts at 80 and a right-aligned one at 59.
    if (align != TextAlign::Left) {
      const int width = face_->LayOut(line, pixelSize, [](const GlyphImage&, int) {});
      start = align == TextAlign::Center ? x - width / 2 : x - width;
    }
    face_->LayOut(line, pixelSize,
                  [&](const GlyphImage& glyph, int penX) { blendGlyph(glyph, start + penX, baseline); });
    baseline += metrics.lineHeight;
  }
}

// ---- EmojiFont --------------------------------------------------------------------------

struct EmojiFont::Face {
  std::filesystem::path file;
  std::unique_ptr<EmojiSource> source;
  // Full-size pictures by code point; null for a code point the font does not have.
  std::unordered_map<char32_t, std::shared_ptr<const Texture>> pictures;
  // Pictures already scaled to a size, by code point and size: scaling down from the
  // font's large bitmaps is far dearer than copying, and scenes ask for the same few icons
  // each time they are built.
  std::map<std::pair<char32_t, int>, std::shared_ptr<const Texture>> fitted;

  std::shared_ptr<const Texture> Picture(char32_t code) {
    auto found = pictures.find(code);
    if (found != pictures.end()) return found->second;
    std::shared_ptr<const Texture> picture = source->Picture(code);
    if (!picture) {
      DebugLog::Warning("EmojiFont: \"" + file.string() + "\" has no picture for " + CodePointName(code));
    }
    // A missing picture is stored as null, so the warning comes once per code point and font.
    return pictures.emplace(code, std::move(picture)).first->second;
  }
};

namespace {

// A light grey rounded square, so that a missing icon shows up as a gap of the right size.
std::shared_ptr<Texture> Placeholder(int pixelSize, std::string name) {
  auto texture = Texture::Create(pixelSize, pixelSize, std::move(name));
  const float size = static_cast<float>(pixelSize);
  CanvasRaster(*texture).FillRoundedRect({0.0f, 0.0f, size, size}, size * 0.2f, Color(0.75f, 0.75f, 0.75f, 1.0f));
  return texture;
}

}  // namespace

EmojiFont::EmojiFont(std::unique_ptr<Face> face) : face_(std::move(face)) {}
EmojiFont::~EmojiFont() = default;

std::shared_ptr<EmojiFont> EmojiFont::Get(const std::filesystem::path& file) {
  FontState& state = State();
  std::lock_guard lock(state.mutex);
  std::shared_ptr<EmojiFont>& cached = state.emojiFonts[CacheKey(file)];
  if (!cached) {
    auto face = std::make_unique<Face>();
    face->file = file;
    std::string failure;
    face->source = OpenEmojiSource(file, failure);
    if (!face->source) LogCannotOpen("EmojiFont", file, failure);
    cached.reset(new EmojiFont(std::move(face)));
  }
  return cached;
}

std::shared_ptr<EmojiFont> EmojiFont::Default() { return Get(kEmojiFontFile); }

bool EmojiFont::IsLoaded() const { return face_->source != nullptr; }

// Draws only the first code point that is not a variation selector; the rest of a sequence is
// ignored. Whatever goes wrong, the caller gets a square texture of the requested, or clamped,
// size.
std::shared_ptr<Texture> EmojiFont::Render(std::string_view utf8, int pixelSize) const {
  const std::string name(utf8);
  // Font draws nothing at a bad size, but here a texture is still owed, so the size is logged and
  // clamped.
  if (!ValidPixelSize(pixelSize, "EmojiFont")) pixelSize = std::clamp(pixelSize, 1, Font::kMaxPixelSize);
  const std::u32string codes = DecodeUtf8(utf8);
  const auto first = std::find_if_not(codes.begin(), codes.end(), IsVariationSelector);
  if (first == codes.end()) {
    DebugLog::Warning("EmojiFont: \"" + name + "\" has no character to draw");
    return Placeholder(pixelSize, name);
  }
  if (!IsLoaded()) return Placeholder(pixelSize, name);

  std::shared_ptr<const Texture> picture;
  {
    std::lock_guard lock(State().mutex);
    if (auto found = face_->fitted.find({*first, pixelSize}); found != face_->fitted.end()) {
      // A copy is handed out, so renaming or painting on it leaves the cached picture as it was.
      auto copy = found->second->Copy();
      copy->SetName(name);
      return copy;
    }
    picture = face_->Picture(*first);
  }
  if (!picture) return Placeholder(pixelSize, name);
  // Scaling runs outside the lock, so other font work need not wait for it. Two threads may fit
  // the same icon at once; emplace then keeps the first, and each caller still has its own result.
  auto result = Fit(*picture, pixelSize, name);
  std::lock_guard lock(State().mutex);
  face_->fitted.emplace(std::pair{*first, pixelSize}, result->Copy());
  return result;
}

std::shared_ptr<Texture> EmojiFont::Fit(const Texture& picture, int pixelSize, const std::string& name) {
  // Scales the longer side to pixelSize and keeps the proportions. A 136 by 128 picture at size 64
  // becomes 64 by 60, with offsetY = 2 to centre it.
  const float scale = static_cast<float>(pixelSize) / static_cast<float>(std::max(picture.Width(), picture.Height()));
  // At least one pixel, since a very thin picture could round to 0.
  const int width = std::max(1, static_cast<int>(std::lround(picture.Width() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(picture.Height() * scale)));
  const auto scaled = picture.Scaled(width, height);
  auto result = Texture::Create(pixelSize, pixelSize, name);
  const int offsetX = (pixelSize - width) / 2;
  const int offsetY = (pixelSize - height) / 2;
  // Neither side exceeds pixelSize, so the offsets are not negative and the copied rows stay
  // inside the result.
  for (int y = 0; y < height; ++y) std::copy_n(scaled->Row(y), width, result->Row(offsetY + y) + offsetX);
  return result;
}

std::string CodePointName(char32_t code) {
  // Room for "U+", the eight hex digits a 32-bit value can need and the closing null, 11 in all.
  // Short codes are padded to four digits, as in U+00A9.
  char text[12];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

std::shared_ptr<Texture> RenderEmoji(std::string_view utf8, int pixelSize) {
  return EmojiFont::Default()->Render(utf8, pixelSize);
}

}  // namespace engine
