#pragma once

#include "engine/color.h"
#include "engine/component.h"
#include "engine/device.h"
#include "engine/ref.h"

namespace engine {

class UiControl;

// Something a canvas draws: an image or a text label. Its area is its object's RectBox, or
// its parent's area when the object has none. Only graphics catch hits, and only those
// marked as raycast targets.
class UiGraphic : public Component {
 public:
  static constexpr uint32_t kKind = kUiGraphicKind;
  uint32_t Kinds() const override { return kKind; }

  Color color = Color::White;
  bool raycastTarget = true;

  // The colour to draw with: the colour, tinted by the control that drives this graphic,
  // with the alpha of every group above applied.
  Color DrawColor() const;
  ScreenRect ScreenRectangle() const;
  // Where the pixels go, which may be a part of the screen rectangle.
  virtual ScreenRect DrawRect() const { return ScreenRectangle(); }

 private:
  friend class UiControl;
  const UiControl* TintSource() const;

  Ref<UiControl> tintSource_;
};

}  // namespace engine
