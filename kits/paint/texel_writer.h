#pragma once

#include <span>
#include <vector>

#include "engine/texture.h"
#include "kits/paint/blend_mode.h"
#include "kits/paint/stroke.h"
#include "kits/paint/texel_spans.h"

namespace paint {

// What a brush lays down besides its blend mode: how strongly (opacity) and how sharp its
// edge is (hardness: the share of the radius painted at full strength, fading beyond).
struct BrushTip {
  const BlendMode& mode;
  float opacity = 1.0f;
  float hardness = 1.0f;
};

// Told about every run of texels a stroke rewrites, with the texels before and after,
// just before they are written.
class TexelObserver {
 public:
  virtual void Rewritten(int y, int x0, std::span<const engine::Rgba8> before,
                         std::span<const engine::Rgba8> after) = 0;

 protected:
  ~TexelObserver() = default;
};

// Paints the spans of a stroke into the texture.
void WriteSpans(engine::Texture& texture, const TexelSpans& spans, const Stroke& stroke,
                const BrushTip& tip, std::span<TexelObserver* const> observers);

}  // namespace paint
