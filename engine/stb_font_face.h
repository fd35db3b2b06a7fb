#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/font_face.h"

namespace engine {

// An outline font rasterised by stb_truetype, the browser's rasteriser (FreeType does not
// build for the page). It measures as FreeType does with its default hinting: advances in
// whole pixels, the line's ascender rounded up and its height rounded, kerning from the
// font's kerning table only. Glyph pictures are unhinted, so they may differ by a pixel's
// coverage at their edges. Null, with the reason, for a file it cannot read.
std::unique_ptr<OutlineFace> OpenStbOutlineFace(const std::filesystem::path& file, std::string& failure);

}  // namespace engine
