/*
 * A click runs the onClick listeners if the button is interactable at that moment.
 */
#include "engine/ui_button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent& /*event*/) {
  if (IsInteractable()) onClick.Invoke(*this);
}

}  // namespace engine
