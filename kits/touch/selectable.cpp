/*
 * Keeps whether an object is selected and which touch holds it. Selecting and deselecting set the
 * finger first and then go through Become, which fires an event only on a real change, so
 * listeners already see the new state.
 */
#include "kits/touch/selectable.h"

#include <algorithm>

#include "engine/world.h"
#include "kits/touch/fingers.h"

namespace touch {

void Selectable::Select() {
  if (selected_) return;
  finger_ = 0;
  Become(true);
}

void Selectable::Select(const Finger& finger) {
  // Selecting again with another finger hands the object over without a second onSelected.
  finger_ = finger.serial;
  Become(true);
}

void Selectable::Deselect() {
  finger_ = 0;
  Become(false);
}

void Selectable::Become(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  (selected ? onSelected : onDeselected).Invoke(*this);
}

std::vector<const Finger*> Selectable::FollowedFingers() const {
  std::vector<const Finger*> followed;
  if (!selected_) return followed;
  Fingers& fingers = Fingers::Of(GetWorld());
  if (finger_ != 0) {
    if (const Finger* own = fingers.FindBySerial(finger_)) followed.push_back(own);
    return followed;
  }
  for (const Finger& finger : fingers.All()) followed.push_back(&finger);
  return followed;
}

void Selectable::LateStep() {
  if (!selected_ || !deselectOnUp) return;
  const std::vector<Finger>& all = Fingers::Of(GetWorld()).All();
  if (finger_ != 0) {
    const auto own = std::find_if(all.begin(), all.end(), [&](const Finger& f) { return f.serial == finger_; });
    // A finger missing from the list counts as lifted, so a lift that passed while this was not
    // stepping cannot leave the object held.
    if (own == all.end() || own->up) Deselect();
    return;
  }
  const bool lifted = std::any_of(all.begin(), all.end(), [](const Finger& f) { return f.up; });
  const bool held = std::any_of(all.begin(), all.end(), [](const Finger& f) { return !f.up; });
  // With no fingers at all nothing has lifted, so an object selected by code stays selected.
  if (lifted && !held) Deselect();
}

}  // namespace touch
