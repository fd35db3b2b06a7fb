#pragma once

#include <span>
#include <string_view>

// The SVG files under game/scenes/art/svg/, copied into the executable at build time
// (cmake/EmbedArt.cmake writes the definition), so the game finds its pictures wherever
// it is started from.
namespace art {

struct EmbeddedFile {
  std::string_view name;  // the path under svg/ without ".svg", with '/' between folders
  std::string_view text;
};

std::span<const EmbeddedFile> EmbeddedArtFiles();

}  // namespace art
