/*
 * Flips toggles and keeps the others in a group off. Each change of state goes through
 * Toggle::Apply; turning one on makes its group call Apply on the rest, and it ends there because
 * turning off never calls the group.
 */
#include "engine/ui_toggle.h"

#include <algorithm>

#include "engine/ui_graphic.h"

namespace engine {

// A fresh list of the living members in joining order, so listeners that join or leave do not
// disturb a loop over it.
std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> alive;
  for (const auto& toggle : toggles_)
    if (Toggle* t = toggle.Get()) alive.push_back(t);
  return alive;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* toggle : Toggles())
    if (toggle->IsOn()) return toggle;
  return nullptr;
}

void ToggleGroup::Join(Toggle& toggle) {
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t == &toggle; }))
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle) {
  // Entries whose toggle is gone are swept out as well.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t == &toggle; });
}

void ToggleGroup::TurnOffAllBut(Toggle& keep, bool notify) {
  for (Toggle* toggle : Toggles())
    if (toggle != &keep) toggle->Apply(false, notify);
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  if (UiGraphic* mark = checkmark_.Get()) mark->SetEnabled(on);
  // The others go off first, so a listener of this one sees the group as it now is.
  if (on)
    if (ToggleGroup* group = group_.Get()) group->TurnOffAllBut(*this, notify);
  if (notify) onValueChanged.Invoke(*this, on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Leave(*this);
  group_ = group;
  if (!group) return;
  group->Join(*this);
  // A toggle that joins while on wins over the one that was on before.
  if (isOn_) group->TurnOffAllBut(*this, true);
}

void Toggle::SetCheckmark(UiGraphic* checkmark) {
  checkmark_ = checkmark;
  if (checkmark) checkmark->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
  if (!IsInteractable()) return;
  const ToggleGroup* group = group_.Get();
  // Only clicks are held back here; SetIsOn(false) can still leave the group with none on.
  if (isOn_ && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

}  // namespace engine
