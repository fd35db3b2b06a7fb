#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/font_face.h"

namespace engine {

// Emoji drawn ahead of time, one PNG per code point ("U+1F431.png") in a folder, for the
// browser: stb_truetype cannot draw a colour bitmap font, so the build draws the pictures
// the game uses with FreeType (tools/emoji_pictures.cpp) and the page reads them instead.
// The pictures are the font's own, at its own size, so the icons come out as on the desktop.

// Where the page finds the pictures drawn from a colour font file: beside it, as
// "<name>-pictures" (cmake/Web.cmake puts them there).
std::filesystem::path EmojiPicturesFolder(const std::filesystem::path& fontFile);

// Null, with the reason, when the folder is not there.
std::unique_ptr<EmojiSource> OpenEmojiPictures(const std::filesystem::path& folder, std::string& failure);

// Every code point past ASCII that a C++ source writes, as a \u or \U escape or as UTF-8:
// the icons the game may ask for.
std::set<char32_t> CodePointsWrittenIn(std::string_view source);

// Writes the picture of each code point the source has (those it lacks are no icon and are
// passed over); false, with an error line, if one could not be written.
bool WriteEmojiPictures(EmojiSource& source, const std::set<char32_t>& codes, const std::filesystem::path& folder);

}  // namespace engine
