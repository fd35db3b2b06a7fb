#pragma once

#include "engine/component.h"

namespace engine {

class UiGroup;

// What every enabled group from an element up to the top says about it.
struct UiGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  UiGroupState Under(const UiGroup& group) const;
  // A panel faded out to nothing still catches touches (while it blocks raycasts) but
  // must not act on them: a player cannot mean to press what they cannot see.
  bool AllowsInteraction() const { return interactable && alpha > 0.0f; }
};

// Fades, locks or lets touches through a whole panel at once.
class UiGroup : public Component {
 public:
  static constexpr uint32_t kKind = kUiGroupKind;
  uint32_t Kinds() const override { return kKind; }

  float Alpha() const { return alpha_; }
  // Clamped to 0..1; a non-finite alpha is refused with an error line.
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // False: nothing in the group catches hits, touches reach what lies below.
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

  static UiGroupState StateAt(const SceneObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
