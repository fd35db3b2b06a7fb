#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/sprite.h"

namespace engine {

// Whether a sprite shows only inside the sprite masks (a thorn half sunk into a paw).
enum class MaskInteraction { None, VisibleInsideMask };

// Shows a sprite in the world, in its object's XY plane, sized by the sprite's pixels per
// unit and placed by its pivot. Sprites are drawn after the 3D surfaces, by sorting layer
// ("Default" below "Tool"), then lowest sorting order first; within one order, the
// farthest from the camera first.
class SpriteRenderer : public Component {
 public:
  // The sorting layers, bottom first.
  static constexpr std::array<std::string_view, 2> kSortingLayers{"Default", "Tool"};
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
  const std::string& SortingLayerName() const { return sortingLayerName_; }
  // A name that is not a sorting layer is an error line; the sprite stays where it was.
  void SetSortingLayerName(std::string_view name);
  // Where the layer sits in `kSortingLayers`.
  int SortingLayer() const { return sortingLayer_; }
  MaskInteraction GetMaskInteraction() const { return maskInteraction_; }
  void SetMaskInteraction(MaskInteraction interaction) { maskInteraction_ = interaction; }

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
  std::string sortingLayerName_{kSortingLayers[0]};
  int sortingLayer_ = 0;
  MaskInteraction maskInteraction_ = MaskInteraction::None;
};

// A window that the sprites clipped by masks show through: a rectangle of `size` world
// units, centred on its object, in its object's XY plane. Only its bounds on the screen
// clip; a sprite inside several masks shows inside each.
class SpriteMask : public Component {
 public:
  Vec2 size{1.0f};

  // The rectangle's four corners in its object's space.
  std::array<Vec3, 4> LocalCorners() const;
};

}  // namespace engine
