// The browser has no libpng: its PNG files go through the stb coders.
#include "engine/png_file.h"
#include "engine/stb_png.h"

namespace engine {

bool WritePng(const Texture& texture, const std::filesystem::path& file) { return stb_png::Write(texture, file); }

std::shared_ptr<Texture> ReadPng(const std::filesystem::path& file) { return stb_png::Read(file); }

}  // namespace engine
