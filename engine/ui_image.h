#pragma once

#include <memory>

#include "engine/math.h"
#include "engine/texture.h"
#include "engine/ui_graphic.h"

namespace engine {

// How much of an image shows: all of it, a part growing from the left, from the bottom,
// or a sweep that turns clockwise from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial };

// A part of the screen and the part of the sprite drawn on it, in texture coordinates
// (u to the right, v downwards, as textures store their rows).
struct SpriteQuad {
  ScreenRect rect;
  Vec2 uvMin{0.0f};
  Vec2 uvMax{1.0f};
};

// A sprite on a canvas, tinted by its colour. Without a sprite it is a plain block of
// colour, which is how panels and fill bars are drawn.
class Image : public UiGraphic {
 public:
  std::shared_ptr<Texture> sprite;
  FillMethod fillMethod = FillMethod::None;
  bool preserveAspect = false;

  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a non-finite amount is refused with an error line.
  void SetFillAmount(float amount);

  // Sizes the object's box to the sprite, one unit a texel.
  void SetNativeSize();

  // With preserveAspect, the largest part of the screen rectangle that has the sprite's
  // shape, centred in it.
  ScreenRect DrawRect() const override;
  // For a horizontal or vertical fill, the filled part of the draw rectangle and of the
  // sprite; otherwise all of both. A radial fill sweeps FillAmount() of a full turn out of
  // this whole quad.
  SpriteQuad FilledQuad() const;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
