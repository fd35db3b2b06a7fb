#pragma once

#include <array>
#include <memory>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/sprite.h"

namespace engine {

// Shows a sprite in the world, in its object's XY plane, sized by the sprite's pixels per
// unit and placed by its pivot. Sprites are drawn after the 3D surfaces, lowest sorting
// order first; within one order, the farthest from the camera first.
class SpriteRenderer : public Component {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The sprite's four corners in its object's space: bottom-left, top-left, top-right,
  // bottom-right, each with the texture coordinate drawn there (flips applied).
  struct Corner {
    Vec3 position;
    Vec2 uv;
  };
  std::array<Corner, 4> LocalCorners() const;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White;
  bool flipX_ = false;
  bool flipY_ = false;
  int sortingOrder_ = 0;
};

}  // namespace engine
