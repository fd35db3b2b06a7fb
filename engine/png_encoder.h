#pragma once

#include <string>

#include "engine/texture.h"

namespace engine {

// The whole PNG file of `texture` (8-bit RGBA), made for speed over size: finish pictures
// are taken while the game plays. Bands of rows are compressed side by side on worker
// threads and joined into one stream, so the bytes are the same on every machine. Empty
// when the compressor fails.
std::string EncodePng(const Texture& texture);

}  // namespace engine
