#pragma once

#include "engine/color.h"
#include "engine/ref.h"
#include "engine/ui_pointer.h"

namespace engine {

class UiGraphic;

// The part every pressable control shares: whether it may be used, whether a finger is on
// it, and the tint its graphic shows for each of those.
class UiControl : public PointerReceiver {
 public:
  Color normalTint = Color::White;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Its own switch and every group above it allow it to act.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  Color CurrentTint() const;

  // The graphic on this object unless another one was chosen.
  UiGraphic* TargetGraphic() const;
  void SetTargetGraphic(UiGraphic* graphic);

 protected:
  void OnDisabled() override { pressed_ = false; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  Ref<UiGraphic> target_;
  bool targetChosen_ = false;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
