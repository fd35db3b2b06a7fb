#include "engine/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/debug_log.h"
#include "engine/png_encoder.h"
#include "engine/png_replace.h"

namespace engine {

// libpng reports failures by jumping out of the failing call. Its simplified interface keeps
// that jump inside C code and hands back a status and a message, so no jump ever crosses a
// C++ frame here; that is why the lower-level reader is not used. Pictures are written by
// our own encoder instead: the simplified writer compresses on one core at a fixed level,
// too slow for pictures taken while the game plays.

namespace {

png_image EmptyImage() {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  return image;
}

void LogFailure(const char* action, const std::filesystem::path& file, const std::string& reason) {
  DebugLog::Error(std::string("PNG: cannot ") + action + " \"" + file.string() + "\": " + reason);
}

}  // namespace

bool WritePng(const Texture& texture, const std::filesystem::path& file) {
  return ReplacePngFile(file, [&texture, &file](const std::filesystem::path& partial) {
    const std::string bytes = EncodePng(texture);
    if (bytes.empty()) {
      LogFailure("write", file, "the picture could not be compressed");
      return false;
    }
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (!out) {
      LogFailure("write", file, std::strerror(errno));
      return false;
    }
    errno = 0;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    int error = written ? 0 : errno;
    if (std::fclose(out) != 0) {
      written = false;
      if (error == 0) error = errno;
    }
    if (!written) LogFailure("write", file, std::strerror(error != 0 ? error : EIO));
    return written;
  });
}

std::shared_ptr<Texture> ReadPng(const std::filesystem::path& file) {
  png_image image = EmptyImage();
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    LogFailure("read", file, image.message);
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
    LogFailure("read", file, image.message);
    png_image_free(&image);
    return nullptr;
  }
  return texture;
}

}  // namespace engine
