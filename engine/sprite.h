#pragma once

#include <memory>
#include <string>

#include "engine/canvas_raster.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

// A picture cut from a texture: a rectangle of its pixels (x to the right, y down from the
// top row, as in the texture), a pivot and a scale from pixels to world units.
//
// The pivot is where the sprite sits on its object, as a fraction of the rectangle with
// (0, 0) its bottom-left corner and (1, 1) its top-right, since sprites are placed in a
// Y-up world. A rectangle reaching outside the texture is cut to fit and a scale that is
// not positive becomes 100, each with an error line; a sprite without a texture draws
// nothing.
class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.0f;

  Sprite(std::shared_ptr<Texture> texture, const RasterRect& rect, const Vec2& pivot = {0.5f, 0.5f},
         float pixelsPerUnit = kDefaultPixelsPerUnit);
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const RasterRect& rect,
                                        const Vec2& pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = kDefaultPixelsPerUnit);
  // The whole texture, pivot at its centre; an empty texture makes a 0x0 sprite.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, const Vec2& pivot = {0.5f, 0.5f},
                                             float pixelsPerUnit = kDefaultPixelsPerUnit);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  const RasterRect& Rect() const { return rect_; }
  const Vec2& Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }

  // The rectangle in pixels, which UI images take as their native size.
  Vec2 PixelSize() const { return {rect_.width, rect_.height}; }
  Vec2 WorldSize() const { return PixelSize() / pixelsPerUnit_; }
  // The rectangle in texture coordinates, as the canvas raster reads its sources.
  RasterRect UvRect() const;

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  RasterRect rect_;
  Vec2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine
