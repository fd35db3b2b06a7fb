/*
 * Turns textures into PNG files and back, with stb coding in memory and the file access done
 * separately. Write encodes the whole picture first, then gives ReplacePngFile a callback that
 * writes the bytes to the path it receives. Read loads the file, checks the size in its header,
 * decodes to four channels and copies the pixels into a new Texture. Failures found here are
 * logged and reach the caller as false or null.
 */
#include "engine/stb_png.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/debug_log.h"
#include "engine/png_replace.h"

// The coders work on memory only: the files are read and written here, so that a failure
// can say what the system said.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine::stb_png {

namespace {

void LogFailure(const char* action, const std::filesystem::path& file, const std::string& reason) {
  DebugLog::Error(std::string("PNG: cannot ") + action + " \"" + file.string() + "\": " + reason);
}

// Output callback for the encoder: `context` is the string passed to stbi_write_png_to_func, which
// grows by the bytes of each call.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

bool WriteBytes(const std::filesystem::path& path, const std::string& bytes, std::string& reason) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    reason = std::strerror(errno);
    return false;
  }
  // The flush pushes buffered bytes to the system now, so a write error such as a full disk counts
  // as a failed write.
  const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
  if (!whole) reason = std::strerror(errno);
  // The file is closed even after a failed write, to release the handle; a close error sets the
  // reason only when nothing failed earlier.
  if (std::fclose(out) != 0 && whole) {
    reason = std::strerror(errno);
    return false;
  }
  return whole;
}

}  // namespace

bool Write(const Texture& texture, const std::filesystem::path& file) {
  // Screenshots are written while the game plays: a somewhat larger file is worth the time.
  stbi_write_png_compression_level = 2;
  std::string encoded;
  const int stride = texture.Width() * 4;
  if (!stbi_write_png_to_func(Append, &encoded, texture.Width(), texture.Height(), 4, texture.Data().data(), stride)) {
    LogFailure("write", file, "the picture could not be encoded");
    return false;
  }
  // Encoding is finished by this point, so a picture that cannot be encoded never gets as far as
  // replacing a file.
  return ReplacePngFile(file, [&](const std::filesystem::path& partial) {
    std::string reason;
    if (WriteBytes(partial, encoded, reason)) return true;
    // Names `file` rather than `partial`, so the error line shows the path the caller asked for.
    LogFailure("write", file, reason);
    return false;
  });
}

std::shared_ptr<Texture> Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LogFailure("read", file, std::strerror(errno));
    return nullptr;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // Reads the dimensions without decoding, so an oversized picture is refused before memory is
  // taken for its pixels.
  if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
    LogFailure("read", file, stbi_failure_reason());
    return nullptr;
  }
  if (width > Texture::kMaxSize || height > Texture::kMaxSize) {
    DebugLog::Error("PNG: \"" + file.string() + "\" is " + std::to_string(width) + "x" + std::to_string(height) +
                    ", larger than a texture may be");
    return nullptr;
  }
  // The final 4 asks for RGBA whatever the file holds, which is what makes the copy below width *
  // height * 4 bytes.
  stbi_uc* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
  if (!pixels) {
    LogFailure("read", file, stbi_failure_reason());
    return nullptr;
  }
  auto texture = Texture::Create(width, height, file.stem().string());
  std::memcpy(texture->Data().data(), pixels, static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return texture;
}

}  // namespace engine::stb_png
