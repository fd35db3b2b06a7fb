/*
 * Queues the mouse's presses, moves and releases as finger events until Collect hands them over
 * and empties the queue. held_ guards it: Press starts the finger, Release or Cancel ends it, so a
 * button-up after Cancel adds nothing.
 */
#include "app/window/mouse_touch.h"

using engine::FingerEvent;

void MouseTouch::Press(engine::Vec2 screen) {
  if (held_) return;
  held_ = true;
  pending_.push_back({FingerEvent::Kind::Down, kFinger, screen, true});
}

void MouseTouch::MoveTo(engine::Vec2 screen) {
  if (!held_) return;
  // The finger is only ever read once a frame: the latest of a burst of moves is enough.
  if (!pending_.empty() && pending_.back().kind == FingerEvent::Kind::Move) pending_.back().position = screen;
  else pending_.push_back({FingerEvent::Kind::Move, kFinger, screen});
}

void MouseTouch::Release(engine::Vec2 screen) {
  if (!held_) return;
  held_ = false;
  pending_.push_back({FingerEvent::Kind::Up, kFinger, screen});
}

void MouseTouch::Cancel() {
  if (!held_) return;
  held_ = false;
  pending_.push_back({FingerEvent::Kind::Cancel, kFinger, {}});
}

std::vector<FingerEvent> MouseTouch::Collect() {
  // Scripted events come before the mouse's own in the same batch.
  std::vector<FingerEvent> events = alsoFrom_ ? alsoFrom_->Collect() : std::vector<FingerEvent>{};
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
  return events;
}
