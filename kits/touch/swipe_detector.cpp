/*
 * Checks each frame for fingers the tracker has just judged as swipes and invokes the event for
 * those heading the chosen way.
 */
#include "kits/touch/swipe_detector.h"

#include <cmath>

#include "engine/world.h"
#include "kits/touch/fingers.h"

namespace touch {

namespace {

engine::Vec2 Heading(SwipeDirection direction) {
  switch (direction) {
    case SwipeDirection::Left: return {-1.0f, 0.0f};
    case SwipeDirection::Right: return {1.0f, 0.0f};
    case SwipeDirection::Up: return {0.0f, 1.0f};
    case SwipeDirection::Down: return {0.0f, -1.0f};
    case SwipeDirection::Any: break;
  }
  return {0.0f, 0.0f};
}

}  // namespace

bool SwipeDetector::GoesMyWay(engine::Vec2 motion) const {
  if (direction == SwipeDirection::Any) return true;
  const float length = glm::length(motion);
  if (length <= 0.0f) return false;
  // The dot product of unit vectors is the cosine of their angle, which shrinks as the angle
  // grows. Within 45 degrees of Right, the motion (3, 1) gives 0.95 against a bound of 0.71 and
  // passes.
  return glm::dot(motion / length, Heading(direction)) >= std::cos(glm::radians(angleTolerance));
}

void SwipeDetector::Step() {
  Fingers& fingers = Fingers::Of(GetWorld());
  for (const Finger& finger : fingers.All()) {
    if (!finger.swipe || !GoesMyWay(finger.swipeScreenDelta)) continue;
    onSwipe.Invoke(*this, fingers.Scaled(finger.swipeScreenDelta));
  }
}

}  // namespace touch
