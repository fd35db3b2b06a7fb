#include "engine/png_file.h"

#include <png.h>

#include <cstring>
#include <string>

#include "engine/debug_log.h"
#include "engine/png_replace.h"

namespace engine {

// libpng reports failures by jumping out of the failing call. Its simplified interface keeps
// that jump inside C code and hands back a status and a message, so no jump ever crosses a
// C++ frame here; that is why the lower-level reader and writer are not used.

namespace {

png_image EmptyImage() {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  return image;
}

void LogFailure(const char* action, const std::filesystem::path& file, const png_image& image) {
  DebugLog::Error(std::string("PNG: cannot ") + action + " \"" + file.string() + "\": " + image.message);
}

}  // namespace

bool WritePng(const Texture& texture, const std::filesystem::path& file) {
  return ReplacePngFile(file, [&texture, &file](const std::filesystem::path& partial) {
    png_image image = EmptyImage();
    image.width = static_cast<png_uint_32>(texture.Width());
    image.height = static_cast<png_uint_32>(texture.Height());
    image.format = PNG_FORMAT_RGBA;
    // Screenshots are written while the game plays: a somewhat larger file is worth the time.
    image.flags = PNG_IMAGE_FLAG_FAST;
    const bool written = png_image_write_to_file(&image, partial.c_str(), 0, texture.Data().data(), 0, nullptr) != 0;
    if (!written) LogFailure("write", file, image);
    png_image_free(&image);
    return written;
  });
}

std::shared_ptr<Texture> ReadPng(const std::filesystem::path& file) {
  png_image image = EmptyImage();
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    LogFailure("read", file, image);
    png_image_free(&image);
    return nullptr;
  }
  if (image.width > Texture::kMaxSize || image.height > Texture::kMaxSize) {
    DebugLog::Error("PNG: \"" + file.string() + "\" is " + std::to_string(image.width) + "x" +
                    std::to_string(image.height) + ", larger than a texture may be");
    png_image_free(&image);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  auto texture = Texture::Create(static_cast<int>(image.width), static_cast<int>(image.height), file.stem().string());
  if (!png_image_finish_read(&image, nullptr, texture->Data().data(), 0, nullptr)) {
    LogFailure("read", file, image);
    png_image_free(&image);
    return nullptr;
  }
  return texture;
}

}  // namespace engine
