#pragma once

#include <vector>

#include "engine/ref.h"
#include "engine/ui_control.h"
#include "engine/ui_event.h"

namespace engine {

class Toggle;
class UiGraphic;

// Keeps at most one of its toggles on; with allowSwitchOff false, pressing the one that is
// on leaves it on, so the group always has a choice.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  std::vector<Toggle*> Toggles() const;
  Toggle* ActiveToggle() const;

 private:
  friend class Toggle;
  void Join(Toggle& toggle);
  void Leave(Toggle& toggle);
  void TurnOffAllBut(Toggle& keep, bool notify);

  std::vector<Ref<Toggle>> toggles_;
};

// An on/off switch that flips when clicked; its checkmark graphic shows while it is on.
class Toggle : public UiControl {
 public:
  UiEvent<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);
  UiGraphic* Checkmark() const { return checkmark_.Get(); }
  void SetCheckmark(UiGraphic* checkmark);

 protected:
  void OnPointerClick(const PointerEvent& event) override;
  void OnDestroyed() override { SetGroup(nullptr); }

 private:
  friend class ToggleGroup;
  void Apply(bool on, bool notify);

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<UiGraphic> checkmark_;
};

}  // namespace engine
