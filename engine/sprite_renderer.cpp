#include "engine/sprite_renderer.h"

#include <utility>

namespace engine {

std::array<SpriteRenderer::Corner, 4> SpriteRenderer::LocalCorners() const {
  if (!sprite_) return {};
  const Vec2 size = sprite_->WorldSize();
  const Vec2 low = -sprite_->Pivot() * size;
  const Vec2 high = low + size;
  const RasterRect uv = sprite_->UvRect();
  float left = uv.x, right = uv.x + uv.width, top = uv.y, bottom = uv.y + uv.height;
  if (flipX_) std::swap(left, right);
  if (flipY_) std::swap(top, bottom);
  return {Corner{{low.x, low.y, 0.0f}, {left, bottom}}, Corner{{low.x, high.y, 0.0f}, {left, top}},
          Corner{{high.x, high.y, 0.0f}, {right, top}}, Corner{{high.x, low.y, 0.0f}, {right, bottom}}};
}

}  // namespace engine
