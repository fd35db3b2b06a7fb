// The browser's rasteriser: stb_truetype for outline fonts; colour emoji come from
// pictures the build drew with FreeType, since stb cannot draw them.
#include "engine/emoji_pictures.h"
#include "engine/font_face.h"
#include "engine/stb_font_face.h"

namespace engine {

std::unique_ptr<OutlineFace> OpenOutlineFace(const std::filesystem::path& file, std::string& failure) {
  return OpenStbOutlineFace(file, failure);
}

std::unique_ptr<EmojiSource> OpenEmojiSource(const std::filesystem::path& file, std::string& failure) {
  return OpenEmojiPictures(EmojiPicturesFolder(file), failure);
}

}  // namespace engine
