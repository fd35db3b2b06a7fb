#pragma once

#include <filesystem>
#include <memory>

#include "engine/texture.h"

namespace engine {

// PNG files as 8-bit RGBA. Failures (a missing folder, a truncated or foreign file, an image
// larger than a texture may be) log an error naming the file and return false or nullptr.
bool WritePng(const Texture& texture, const std::filesystem::path& file);
// The texture is named after the file's stem.
std::shared_ptr<Texture> ReadPng(const std::filesystem::path& file);

}  // namespace engine
