/*
 * Works out the local-space quads of sprites and mask rectangles, and keeps a sprite's sorting
 * layer name and index in step.
 */
#include "engine/sprite_renderer.h"

#include <algorithm>
#include <utility>

#include "engine/debug_log.h"

namespace engine {

std::array<SpriteRenderer::Corner, 4> SpriteRenderer::LocalCorners() const {
  if (!sprite_) return {};
  const Vec2 size = sprite_->WorldSize();
  // The pivot is a fraction of the size: a 2 by 1 sprite with pivot (0.5, 0) runs from (-1, 0) to
  // (1, 1).
  const Vec2 low = -sprite_->Pivot() * size;
  const Vec2 high = low + size;
  const RasterRect uv = sprite_->UvRect();
  float left = uv.x, right = uv.x + uv.width, top = uv.y, bottom = uv.y + uv.height;
  // Only the texture coordinates swap, so a flip mirrors the picture while the quad stays put,
  // even with an off-centre pivot.
  if (flipX_) std::swap(left, right);
  if (flipY_) std::swap(top, bottom);
  return {Corner{{low.x, low.y, 0.0f}, {left, bottom}}, Corner{{low.x, high.y, 0.0f}, {left, top}},
          Corner{{high.x, high.y, 0.0f}, {right, top}}, Corner{{high.x, low.y, 0.0f}, {right, bottom}}};
}

void SpriteRenderer::SetSortingLayerName(std::string_view name) {
  const auto found = std::find(kSortingLayers.begin(), kSortingLayers.end(), name);
  if (found == kSortingLayers.end()) {
    DebugLog::Error("Sprite sorting layer '" + std::string(name) + "' does not exist; the sprite stays on '" +
                    sortingLayerName_ + "'");
    return;
  }
  sortingLayerName_ = std::string(name);
  sortingLayer_ = static_cast<int>(found - kSortingLayers.begin());
}

std::array<Vec3, 4> SpriteMask::LocalCorners() const {
  const Vec2 half = size * 0.5f;
  return {Vec3(-half.x, -half.y, 0.0f), Vec3(-half.x, half.y, 0.0f), Vec3(half.x, half.y, 0.0f),
          Vec3(half.x, -half.y, 0.0f)};
}

}  // namespace engine
