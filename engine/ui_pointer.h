#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

// What the pointer hooks of a UI element hear.
struct PointerEvent {
  Vec2 position{0.0f};  // screen pixels, origin at the bottom left
  Vec2 delta{0.0f};     // movement since this finger's last drag event
  int fingerId = 0;
  Ref<SceneObject> pressObject;  // the object that took the press
};

// A control that takes part in routing. A press lands on the nearest receiver at or above
// the element hit, so an icon or a label inside a button presses the button; a drag goes
// to the nearest receiver that wants drags, so a list scrolls under the buttons it holds.
class PointerReceiver : public Component {
 public:
  virtual bool CatchesPresses() const { return true; }
  virtual bool CatchesDrags() const { return false; }
};

}  // namespace engine
