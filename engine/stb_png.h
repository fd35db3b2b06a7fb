#pragma once

#include <filesystem>
#include <memory>

#include "engine/texture.h"

namespace engine::stb_png {

// PNG files through the header-only stb coders, for the browser, which has no libpng: the
// same contract as WritePng and ReadPng (engine/png_file.h), error lines included.
bool Write(const Texture& texture, const std::filesystem::path& file);
std::shared_ptr<Texture> Read(const std::filesystem::path& file);

}  // namespace engine::stb_png
