/*
 * Computes where an image's pixels go: DrawRect fits the sprite's shape into the screen rectangle,
 * and FilledQuad cuts that result and the texture coordinates by the same fraction, so a partial
 * fill reveals the sprite without squashing it.
 */
#include "engine/ui_image.h"

#include <algorithm>
#include <cmath>

#include "engine/debug_log.h"
#include "engine/ui_rect.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  if (!std::isfinite(amount)) {
    DebugLog::Error("Image: ignored a non-finite fill amount for '" + Object().Path() + "'");
    return;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  RectBox* box = GetComponent<RectBox>();
  if (!box || !sprite) {
    DebugLog::Error("Image: '" + Object().Path() + "' needs a sprite and a RectBox to take its native size");
    return;
  }
  box->SetSize({static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())});
}

ScreenRect Image::DrawRect() const {
  const ScreenRect area = ScreenRectangle();
  if (!preserveAspect || !sprite || area.width <= 0.0f || area.height <= 0.0f) return area;
  const float spriteAspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
  const float areaAspect = area.width / area.height;
  ScreenRect fitted = area;
  // A relatively wider sprite keeps the full width, any other the full height. A 200x100 sprite in
  // a 100x100 area has aspect 2 against 1, so it becomes 100x50 and centring moves it up by 25.
  if (spriteAspect > areaAspect) fitted.height = area.width / spriteAspect;
  else fitted.width = area.height * spriteAspect;
  fitted.x += (area.width - fitted.width) * 0.5f;
  fitted.y += (area.height - fitted.height) * 0.5f;
  return fitted;
}

SpriteQuad Image::FilledQuad() const {
  SpriteQuad quad{DrawRect()};
  if (fillMethod == FillMethod::Horizontal) {
    quad.rect.width *= fillAmount_;
    quad.uvMax.x = fillAmount_;
  } else if (fillMethod == FillMethod::Vertical) {
    // Screen y grows upwards and texture v downwards: the bottom rows fill first.
    quad.rect.height *= fillAmount_;
    // At a fill of 0.25, v runs from 0.75 to 1, the lowest quarter of the sprite.
    quad.uvMin.y = 1.0f - fillAmount_;
  }
  return quad;
}

}  // namespace engine
