/*
 * Keeps the pressed state and picks a tint from it, asking the groups above at each query instead
 * of storing their answer.
 */
#include "engine/ui_control.h"

#include "engine/ui_graphic.h"
#include "engine/ui_group.h"

namespace engine {

void UiControl::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
}

bool UiControl::IsInteractable() const { return interactable_ && UiGroup::StateAt(Object()).AllowsInteraction(); }

Color UiControl::CurrentTint() const {
  if (!Enabled()) return Color::White;
  // Being locked outranks being pressed, so a control locked by a group during a press shows the
  // disabled tint.
  if (!IsInteractable()) return disabledTint;
  return pressed_ ? pressedTint : normalTint;
}

UiGraphic* UiControl::TargetGraphic() const {
  return targetChosen_ ? target_.Get() : Object().GetComponent<UiGraphic>();
}

void UiControl::SetTargetGraphic(UiGraphic* graphic) {
  target_ = graphic;
  // Kept apart from the reference, so that choosing null means no target rather than falling back
  // to the graphic on this object.
  targetChosen_ = true;
  if (graphic) graphic->tintSource_ = this;
}

void UiControl::OnPointerDown(const PointerEvent& /*event*/) { pressed_ = IsInteractable(); }

void UiControl::OnPointerUp(const PointerEvent& /*event*/) { pressed_ = false; }

}  // namespace engine
