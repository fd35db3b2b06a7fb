#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/texture.h"

namespace engine {

inline const std::filesystem::path kRegularFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::filesystem::path kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The game's rounded heavy face, for titles and buttons.
inline const std::filesystem::path kRoundedFontFile = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
// Its lighter cut, for running text.
inline const std::filesystem::path kRoundedRegularFontFile =
    "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";
inline const std::filesystem::path kEmojiFontFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

enum class TextAlign { Left, Center, Right };

struct TextExtent {
  int width = 0;
  int height = 0;

  bool operator==(const TextExtent&) const = default;
};

// Malformed sequences (stray continuation bytes, overlong forms, surrogates, a cut-off
// tail) each read as U+FFFD, so a bad string still shows where it went wrong.
std::u32string DecodeUtf8(std::string_view text);

// An outline font file, opened once per file for the whole process and shared; rendered
// glyphs are kept per pixel size. A file that cannot be opened logs one error and gives a
// font that measures every text as empty and draws nothing, so labels just stay blank.
// Pixel sizes outside 1..kMaxPixelSize log an error and give the same blank result.
class Font {
 public:
  static constexpr int kMaxPixelSize = 1024;

  static std::shared_ptr<Font> Get(const std::filesystem::path& file);
  static std::shared_ptr<Font> Regular();
  static std::shared_ptr<Font> Bold();
  static std::shared_ptr<Font> Rounded();
  static std::shared_ptr<Font> RoundedRegular();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool IsLoaded() const;
  const std::filesystem::path& File() const;

  // Distance between the baselines of two lines.
  int LineHeight(int pixelSize) const;
  // Width of the widest line by its advances; height is the number of lines ('\n'
  // separated) times the line height.
  TextExtent MeasureText(std::string_view text, int pixelSize) const;
  // (x, y) is the top of the first line: its left end, centre or right end as the
  // alignment says; every line is aligned on its own. Coverage is blended over the target
  // in the colour given; whatever falls outside the target is cut off.
  void DrawText(Texture& target, std::string_view text, int x, int y, int pixelSize, const Color& color,
                TextAlign align = TextAlign::Left) const;

 private:
  struct Face;
  explicit Font(std::unique_ptr<Face> face);

  std::unique_ptr<Face> face_;
};

// A colour bitmap font for icons, opened once per file like Font. Only the first code point
// of the text is drawn (variation selectors are skipped): sequences joined into one picture
// need a text shaper, which the game does not have.
class EmojiFont {
 public:
  static std::shared_ptr<EmojiFont> Get(const std::filesystem::path& file);
  static std::shared_ptr<EmojiFont> Default();

  ~EmojiFont();
  EmojiFont(const EmojiFont&) = delete;
  EmojiFont& operator=(const EmojiFont&) = delete;

  bool IsLoaded() const;

  // A fresh pixelSize x pixelSize texture (the caller may paint on it) with the picture
  // scaled to fit and centred. A missing font or glyph gives a filled rounded square
  // instead, so the scene still shows where the icon belongs; each is logged once.
  std::shared_ptr<Texture> Render(std::string_view utf8, int pixelSize) const;

 private:
  struct Face;
  explicit EmojiFont(std::unique_ptr<Face> face);
  // The picture scaled to fit pixelSize square and centred on clear.
  static std::shared_ptr<Texture> Fit(const Texture& picture, int pixelSize, const std::string& name);

  std::unique_ptr<Face> face_;
};

std::shared_ptr<Texture> RenderEmoji(std::string_view utf8, int pixelSize);

}  // namespace engine
