#include "app/web/pointer_fingers.h"

using engine::FingerEvent;

int PointerFingers::FingerOf(int pointerId) const {
  for (int finger = 0; finger < kMostFingers; ++finger)
    if (holds_[finger].held && holds_[finger].pointerId == pointerId) return finger;
  return -1;
}

void PointerFingers::Down(int pointerId, engine::Vec2 screen, bool mouse) {
  if (FingerOf(pointerId) >= 0) return;  // a repeated press of a pointer already down
  for (int finger = 0; finger < kMostFingers; ++finger) {
    if (holds_[finger].held) continue;
    holds_[finger] = {pointerId, true};
    pending_.push_back({FingerEvent::Kind::Down, finger, screen, mouse});
    return;
  }
}

void PointerFingers::Move(int pointerId, engine::Vec2 screen) {
  const int finger = FingerOf(pointerId);
  if (finger < 0) return;  // hovering moves nothing in a touch game
  // Fingers are read once a frame: the latest of a burst of moves is enough, as long as no
  // other change of the same finger came after it.
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
    if (it->fingerId != finger) continue;
    if (it->kind == FingerEvent::Kind::Move) {
      it->position = screen;
      return;
    }
    break;
  }
  pending_.push_back({FingerEvent::Kind::Move, finger, screen});
}

void PointerFingers::Lift(int pointerId, FingerEvent::Kind kind, engine::Vec2 screen) {
  const int finger = FingerOf(pointerId);
  if (finger < 0) return;
  holds_[finger].held = false;
  pending_.push_back({kind, finger, screen});
}

void PointerFingers::Up(int pointerId, engine::Vec2 screen) { Lift(pointerId, FingerEvent::Kind::Up, screen); }

void PointerFingers::Cancel(int pointerId) { Lift(pointerId, FingerEvent::Kind::Cancel, {}); }

void PointerFingers::CancelAll() {
  for (const Hold& hold : holds_)
    if (hold.held) Cancel(hold.pointerId);
}

int PointerFingers::Held() const {
  int held = 0;
  for (const Hold& hold : holds_) held += hold.held ? 1 : 0;
  return held;
}

std::vector<FingerEvent> PointerFingers::Collect() {
  std::vector<FingerEvent> events;
  events.swap(pending_);
  return events;
}
