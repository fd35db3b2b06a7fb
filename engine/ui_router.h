#pragma once

#include <functional>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class SceneObject;

// Turns fingers into pointer hooks on UI objects. A finger that goes down on an element
// presses the nearest press receiver at or above it (or the element itself); moving it
// past the drag threshold hands it to the nearest drag receiver, which cancels the press
// when that is another object; lifting it clicks the pressed object when the finger is
// still over it. Each finger is followed on its own.
class PointerRouter {
 public:
  using HitTest = std::function<SceneObject*(Vec2)>;

  // Far enough that a shaky tap is still a tap.
  static constexpr float kDragThreshold = 10.0f;

  void Route(const std::vector<Touch>& touches, const HitTest& hitTest);
  // The object the last click went to; none before the first click, or once it is gone.
  SceneObject* LastClicked() const { return lastClicked_.Get(); }

 private:
  struct Press {
    int fingerId = 0;
    Vec2 start{0.0f};
    Ref<SceneObject> hit;
    Ref<SceneObject> receiver;
    Ref<SceneObject> dragReceiver;
    bool dragging = false;
    bool cancelled = false;
  };

  void Begin(const Touch& touch, const HitTest& hitTest);
  void Move(Press& press, const Touch& touch);
  void End(Press& press, const Touch& touch, const HitTest& hitTest);

  std::vector<Press> presses_;
  Ref<SceneObject> lastClicked_;
};

}  // namespace engine
