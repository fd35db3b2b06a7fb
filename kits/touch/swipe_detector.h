#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui_event.h"

namespace touch {

enum class SwipeDirection { Any, Left, Right, Up, Down };

// Hears swipes that go its way. Each one runs `onSwipe` with the swipe's motion as a
// fraction of the screen's shorter side; a persistent listener on it calls a method by
// name, which is how scene data hands a swipe to a game component.
class SwipeDetector : public engine::Component {
 public:
  SwipeDirection direction = SwipeDirection::Any;
  float angleTolerance = 45.0f;  // degrees either side of the direction
  engine::UiEvent<engine::Vec2> onSwipe;

 protected:
  void Step() override;

 private:
  bool GoesMyWay(engine::Vec2 motion) const;
};

}  // namespace touch
