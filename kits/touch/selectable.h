#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/ui_event.h"
#include "kits/touch/finger.h"

namespace touch {

// Something the player can take hold of. It is selected by a finger going down on it
// (through the scene's FingerSelector), by the spawner that made it, or by code, and it is
// deselected by code or when its finger lifts. A selected object follows its finger when
// it also carries a FingerUpdater and a ManualTranslator.
class Selectable : public engine::Component {
 public:
  bool deselectOnUp = true;
  engine::UiEvent<> onSelected;
  engine::UiEvent<> onDeselected;

  bool IsSelected() const { return selected_; }
  // Selected with no finger of its own: it follows every finger on the screen and lets go
  // when the last of them lifts. Selecting what is already selected changes nothing.
  void Select();
  // Selected with one finger, which it follows until that finger lifts.
  void Select(const Finger& finger);
  void Deselect();

  // The fingers it follows this frame; none while it is not selected.
  std::vector<const Finger*> FollowedFingers() const;

 protected:
  // Late, so that everything stepping in the frame a finger lifts still sees it selected.
  void LateStep() override;

 private:
  void Become(bool selected);

  bool selected_ = false;
  uint64_t finger_ = 0;  // the touch's serial; 0 for every finger
};

}  // namespace touch
