/*
 * Combines groups by multiplying their alphas and requiring every switch to be on, from an object
 * up to the top of its tree.
 */
#include "engine/ui_group.h"

#include <algorithm>
#include <cmath>

#include "engine/debug_log.h"

namespace engine {

UiGroupState UiGroupState::Under(const UiGroup& group) const {
  return {alpha * group.Alpha(), interactable && group.Interactable(), blocksRaycasts && group.BlocksRaycasts()};
}

void UiGroup::SetAlpha(float alpha) {
  if (!std::isfinite(alpha)) {
    DebugLog::Error("UiGroup: ignored a non-finite alpha for '" + Object().Path() + "'");
    return;
  }
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

UiGroupState UiGroup::StateAt(const SceneObject& object) {
  // Full alpha and both switches on leave an object without groups unaffected; two groups at 0.5
  // give 0.25.
  UiGroupState state;
  for (const SceneObject* at = &object; at; at = at->Parent())
    for (const UiGroup* group : at->GetComponents<UiGroup>())
      if (group->Enabled()) state = state.Under(*group);
  return state;
}

}  // namespace engine
