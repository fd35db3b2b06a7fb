#pragma once

#include <filesystem>
#include <functional>

namespace engine {

// Writes a picture beside `file` (as file.partial) and renames it over, so a game killed
// mid-write leaves the previous picture (or none), never a torn one. `write` logs its own
// failure; a failed rename is logged here. The partial file never stays behind.
bool ReplacePngFile(const std::filesystem::path& file, const std::function<bool(const std::filesystem::path&)>& write);

}  // namespace engine
