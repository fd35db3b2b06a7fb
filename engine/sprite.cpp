/*
 * Builds sprites from a texture, a rectangle, a pivot and a scale, replacing unusable values and
 * logging each replacement. Create and FromTexture both end in the constructor, which does this
 * work once; UvRect later derives texture coordinates from the stored rectangle.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/debug_log.h"

namespace engine {

namespace {

// Cuts the rectangle to the texture; a non-finite one becomes the whole texture.
RasterRect FitRect(const Texture& texture, const RasterRect& rect) {
  const float width = static_cast<float>(texture.Width());
  const float height = static_cast<float>(texture.Height());
  if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height)) {
    return {0.0f, 0.0f, width, height};
  }
  const float x0 = std::clamp(rect.x, 0.0f, width);
  const float y0 = std::clamp(rect.y, 0.0f, height);
  // The far edge is clamped no lower than the near one, so the size never goes negative. On a
  // texture 100 wide, x 80 with width 50 gives 80 to 100, width 20; x -10 with width 30 gives 0 to
  // 20.
  const float x1 = std::clamp(rect.x + rect.width, x0, width);
  const float y1 = std::clamp(rect.y + rect.height, y0, height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// NaN equals nothing, itself included, so a rectangle with a NaN counts as changed and gets
// reported.
bool SameRect(const RasterRect& a, const RasterRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

// Members are initialized in declaration order: the name is read before the texture is moved away,
// and the rectangle then uses the member, as the parameter is empty by that time.
Sprite::Sprite(std::shared_ptr<Texture> texture, const RasterRect& rect, const Vec2& pivot, float pixelsPerUnit)
    : name_(texture ? texture->Name() : std::string()),
      texture_(std::move(texture)),
      rect_(texture_ ? FitRect(*texture_, rect) : RasterRect{}),
      pivot_(std::isfinite(pivot.x) && std::isfinite(pivot.y) ? pivot : Vec2{0.5f, 0.5f}),
      pixelsPerUnit_(std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit) {
  if (texture_ && !SameRect(rect_, rect)) {
    DebugLog::Error("Sprite \"" + name_ + "\": rectangle reaches outside its " + std::to_string(texture_->Width()) +
                    "x" + std::to_string(texture_->Height()) + " texture; cut to fit");
  }
  if (pivot_ != pivot) DebugLog::Error("Sprite \"" + name_ + "\": non-finite pivot; using the centre");
  if (pixelsPerUnit_ != pixelsPerUnit) {
    DebugLog::Error("Sprite \"" + name_ + "\": pixels per unit " + std::to_string(pixelsPerUnit) +
                    " is not positive; using 100");
  }
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const RasterRect& rect, const Vec2& pivot,
                                       float pixelsPerUnit) {
  return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, const Vec2& pivot, float pixelsPerUnit) {
  // The size is read here because the texture is moved into Create below.
  const RasterRect whole = texture ? RasterRect{0.0f, 0.0f, static_cast<float>(texture->Width()),
                                                static_cast<float>(texture->Height())}
                                   : RasterRect{};
  return Create(std::move(texture), whole, pivot, pixelsPerUnit);
}

RasterRect Sprite::UvRect() const {
  if (!texture_) return {};
  const float width = static_cast<float>(texture_->Width());
  const float height = static_cast<float>(texture_->Height());
  // On a 256x128 texture the rectangle (64, 32, 128, 64) becomes (0.25, 0.25, 0.5, 0.5); y still
  // runs down from the top row.
  return {rect_.x / width, rect_.y / height, rect_.width / width, rect_.height / height};
}

}  // namespace engine
