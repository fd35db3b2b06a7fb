/*
 * Works out a graphic's final colour from its own, its control's tint and its groups' alpha,
 * looked up afresh at each call.
 */
#include "engine/ui_graphic.h"

#include "engine/ui_control.h"
#include "engine/ui_group.h"
#include "engine/ui_rect.h"

namespace engine {

const UiControl* UiGraphic::TintSource() const {
  // The control may have chosen another graphic since, so this link counts only while the control
  // still points back here.
  if (const UiControl* source = tintSource_.Get(); source && source->TargetGraphic() == this) return source;
  for (const UiControl* control : Object().GetComponents<UiControl>())
    if (control->TargetGraphic() == this) return control;
  return nullptr;
}

Color UiGraphic::DrawColor() const {
  const UiControl* source = TintSource();
  Color drawn = source ? color * source->CurrentTint() : color;
  drawn.a *= UiGroup::StateAt(Object()).alpha;
  return drawn;
}

ScreenRect UiGraphic::ScreenRectangle() const { return PlacementOf(Object()).rect; }

}  // namespace engine
