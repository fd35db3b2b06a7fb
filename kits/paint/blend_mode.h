#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace paint {

// How a brush's colour meets the texels it touches. Activities name modes by number, so
// the numbers stay as they are.
enum class BlendKind : int {
  AlphaBlend = 0,  // the colour laid over the texel by its alpha
  Replace = 1,     // the texel becomes the colour
  Multiply = 2,    // the texel times the colour
  Additive = 3,    // the colour, weighed by its alpha, added to the texel
  // The texel becomes the custom texture's texel at the same texture coordinate, tinted
  // by the colour: a brush that reveals a picture wherever it passes.
  ReplaceCustom = 9,
};

// What a brush paints with. Activities build one and copy it into their brush.
struct BlendMode {
  BlendKind kind = BlendKind::AlphaBlend;
  engine::Color color = engine::Color::White;
  std::shared_ptr<engine::Texture> customTexture;
  // How much of each channel (r, g, b, a) the brush may change: 1 all of it, 0 none.
  engine::Vec4 channels{1.0f};

  bool NeedsCustomTexture() const { return kind == BlendKind::ReplaceCustom; }
};

// Per channel, how far a texel moves towards its blended value: 0 keeps it, 255 takes
// the blend whole.
using ChannelWeights = std::array<uint32_t, 4>;

// The channel mask scaled by a brush strength of 0..255.
ChannelWeights WeighChannels(const engine::Vec4& channels, uint32_t strength);

// One texel after a brush of colour `source` (for the custom mode, the tinted custom
// texel) has passed over it with the given weights.
engine::Rgba8 BlendTexel(BlendKind kind, engine::Rgba8 texel, engine::Rgba8 source, const ChannelWeights& weights);

}  // namespace paint
