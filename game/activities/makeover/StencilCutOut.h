#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/texture.h"

// The sheet a stencil is sprayed or painted through: the plain sheet with the design cut
// out of it. A design texel is one of full alpha; everything else is background.
namespace stencil_cut_out {

using TexturePtr = std::shared_ptr<engine::Texture>;

enum class Hole {
  ClearWhite,  // the design's texels become (1, 1, 1, 0): a fresh sheet
  ClearOnly,   // only their alpha goes to 0, the sheet's colour stays: a sheet already painted
};

// A new texture of the sheet's size. Each sheet texel reads the design at its own texture
// coordinate, so a design of another size still lines up with the sheet; without a design
// the sheet is whole, and without a sheet the cut-out is built on a plain white one.
TexturePtr Build(const TexturePtr& sheet, const TexturePtr& design, Hole hole);

// Why a design does not fit its sheet texel for texel, naming it as `which`; nothing
// when it fits.
std::optional<std::string> Mismatch(const TexturePtr& sheet, const TexturePtr& design, const std::string& which);

}  // namespace stencil_cut_out
