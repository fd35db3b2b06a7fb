/*
 * Reads and writes a folder of emoji PNGs and finds the code points worth drawing.
 * CodePointsWrittenIn gathers them from source text, WriteEmojiPictures stores their pictures, and
 * OpenEmojiPictures gives a source that loads them again. Both sides build file names through
 * PictureFile, so a change there leaves pictures already written unfound.
 */
#include "engine/emoji_pictures.h"

#include <charconv>
#include <system_error>

#include "engine/debug_log.h"
#include "engine/font.h"
#include "engine/png_file.h"

namespace engine {

namespace {

std::filesystem::path PictureFile(const std::filesystem::path& folder, char32_t code) {
  return folder / (CodePointName(code) + ".png");
}

class EmojiPictures final : public EmojiSource {
 public:
  explicit EmojiPictures(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::shared_ptr<const Texture> Picture(char32_t code) override {
    const std::filesystem::path file = PictureFile(folder_, code);
    std::error_code error;
    // The error_code form reports trouble without throwing; a failed check counts as a missing
    // picture.
    if (!std::filesystem::exists(file, error)) return nullptr;  // not an icon the game uses
    return ReadPng(file);
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace

std::filesystem::path EmojiPicturesFolder(const std::filesystem::path& fontFile) {
  // For example, fonts/a.ttf gives fonts/a-pictures.
  return fontFile.parent_path() / (fontFile.stem().string() + "-pictures");
}

std::unique_ptr<EmojiSource> OpenEmojiPictures(const std::filesystem::path& folder, std::string& failure) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    failure = "no pictures drawn ahead of time in \"" + folder.string() + "\"";
    return nullptr;
  }
  return std::make_unique<EmojiPictures>(folder);
}

std::set<char32_t> CodePointsWrittenIn(std::string_view source) {
  std::set<char32_t> codes;
  // DecodeUtf8 gives U+FFFD for malformed bytes, so that code is left out.
  for (const char32_t code : DecodeUtf8(source))
    if (code > 0x7F && code != 0xFFFD) codes.insert(code);
  for (size_t at = source.find('\\'); at != std::string_view::npos; at = source.find('\\', at + 1)) {
    if (at + 1 >= source.size()) break;
    const char kind = source[at + 1];
    const size_t digits = kind == 'u' ? 4 : kind == 'U' ? 8 : 0;
    if (digits == 0 || at + 2 + digits > source.size()) {
      ++at;  // "\\u" is a backslash followed by a u, not an escape
      continue;
    }
    uint32_t code = 0;
    const char* first = source.data() + at + 2;
    const auto [end, fault] = std::from_chars(first, first + digits, code, 16);
    // from_chars stops at the first character that is not a hex digit, so the end must be reached
    // too: the escape U0001F431 adds 0x1F431, while u0041 is ASCII and adds nothing.
    if (fault == std::errc() && end == first + digits && code > 0x7F && code <= 0x10FFFF) codes.insert(code);
  }
  return codes;
}

bool WriteEmojiPictures(EmojiSource& source, const std::set<char32_t>& codes, const std::filesystem::path& folder) {
  // One failed write does not stop the rest; it only turns the result false.
  bool whole = true;
  for (const char32_t code : codes) {
    const auto picture = source.Picture(code);
    if (picture && !WritePng(*picture, PictureFile(folder, code))) whole = false;
  }
  return whole;
}

}  // namespace engine
