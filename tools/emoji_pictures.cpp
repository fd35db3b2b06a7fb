// Draws, with the desktop's FreeType, every colour emoji the given sources write, one PNG per
// code point, for the browser build to embed (engine/emoji_pictures.h says why).
//   catsalon_emoji_pictures OUTPUT_FOLDER SOURCE...
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>

#include "engine/debug_log.h"
#include "engine/emoji_pictures.h"
#include "engine/font.h"
#include "engine/font_face.h"

int main(int argc, char** argv) {
  engine::DebugLog::SetEcho(true);
  if (argc < 3) {
    std::cerr << "usage: catsalon_emoji_pictures OUTPUT_FOLDER SOURCE...\n";
    return 2;
  }
  std::set<char32_t> codes;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << "catsalon_emoji_pictures: cannot read " << argv[i] << "\n";
      return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    codes.merge(engine::CodePointsWrittenIn(text));
  }
  std::string failure;
  const auto source = engine::OpenEmojiSource(engine::kEmojiFontFile, failure);
  if (!source) {
    std::cerr << "catsalon_emoji_pictures: cannot open " << engine::kEmojiFontFile << " (" << failure << ")\n";
    return 1;
  }
  // Pictures of icons the game no longer draws must not linger in the page.
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "catsalon_emoji_pictures: cannot make " << folder << ": " << error.message() << "\n";
    return 1;
  }
  return engine::WriteEmojiPictures(*source, codes, folder) ? 0 : 1;
}
