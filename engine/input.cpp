/*
 * Turns the raw finger events of a source into one steady picture per frame. BeginFrame drops
 * ended fingers, applies the new events to the finger map, rebuilds the touch list from it and
 * then derives the primary pointer. Events that would give a finger a second phase change are
 * carried to the next frame. It must run before the frame's queries and before the UI sets its
 * pointer flag, which it clears.
 */
#include "engine/input.h"

#include <set>

namespace engine {

std::vector<FingerEvent> ScriptedInput::Collect() {
  std::vector<FingerEvent> events;
  // The swap empties the queue, so each event is handed out once.
  events.swap(pending_);
  return events;
}

void InputState::BeginFrame(std::vector<FingerEvent> events) {
  // Fingers that ended last frame are gone now.
  for (auto it = fingers_.begin(); it != fingers_.end();)
    it = it->second.ending ? fingers_.erase(it) : std::next(it);
  for (auto& [id, finger] : fingers_) {
    finger.previous = finger.position;
    finger.begun = false;
  }
  // New events go behind the carried ones, which keeps each finger's events in order.
  for (auto& event : events) carried_.push_back(event);

  // Apply at most one phase change per finger; later ones wait for the next frame.
  std::set<int> changed;
  std::deque<FingerEvent> later;
  while (!carried_.empty()) {
    FingerEvent event = carried_.front();
    carried_.pop_front();
    auto found = fingers_.find(event.fingerId);
    const bool known = found != fingers_.end();
    if (event.kind == FingerEvent::Kind::Move) {
      // A move after a phase change waits too. Down, Move and Up arriving together give Began at
      // the press position, then Ended at the release position a frame later. Moves of unknown
      // fingers are dropped.
      if (known && !found->second.ending && changed.count(event.fingerId) == 0) found->second.position = event.position;
      else if (known && changed.count(event.fingerId)) later.push_back(event);
      continue;
    }
    if (changed.count(event.fingerId)) {
      later.push_back(event);
      continue;
    }
    if (event.kind == FingerEvent::Kind::Down) {
      if (known) continue;  // already down: a repeated press means nothing
      Finger finger;
      finger.position = finger.previous = event.position;
      finger.down = finger.begun = true;
      finger.mouse = event.mouse;
      fingers_[event.fingerId] = finger;
    } else if (known) {
      Finger& finger = found->second;
      if (event.kind == FingerEvent::Kind::Up) finger.position = event.position;
      finger.ending = true;
      finger.cancelled = event.kind == FingerEvent::Kind::Cancel;
    }
    changed.insert(event.fingerId);
  }
  carried_ = std::move(later);

  touches_.clear();
  for (const auto& [id, finger] : fingers_) {
    Touch touch;
    touch.fingerId = id;
    touch.position = finger.position;
    touch.deltaPosition = finger.position - finger.previous;
    touch.mouse = finger.mouse;
    if (finger.begun) touch.phase = TouchPhase::Began;
    else if (finger.ending) touch.phase = finger.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
    else if (touch.deltaPosition != Vec2(0.0f)) touch.phase = TouchPhase::Moved;
    else touch.phase = TouchPhase::Stationary;
    touches_.push_back(touch);
  }

  // An ended finger stays primary for the frame that reports its release and is let go on the
  // next.
  if (primaryFinger_ >= 0 && fingers_.count(primaryFinger_) == 0) primaryFinger_ = -1;
  if (primaryFinger_ < 0 && !fingers_.empty()) {
    // The earliest finger of those that began now or are held becomes primary.
    for (const auto& [id, finger] : fingers_)
      if (!finger.ending || finger.begun) {
        primaryFinger_ = id;
        break;
      }
  }
  pointerDown_ = pointerUp_ = false;
  pointerDelta_ = Vec2(0.0f);
  pointerHeld_ = false;
  if (primaryFinger_ >= 0) {
    const Finger& finger = fingers_[primaryFinger_];
    pointerDown_ = finger.begun;
    pointerUp_ = finger.ending;
    pointerHeld_ = !finger.ending || finger.begun;
    pointerDelta_ = finger.position - finger.previous;
    // With no primary finger this is skipped, so the last position stays readable.
    pointerPosition_ = finger.position;
  }
  pointerOverUI_ = false;
}

// The pointer leads into the touch list, which the next BeginFrame rebuilds, so it must not be
// kept across frames.
const Touch* InputState::FindTouch(int fingerId) const {
  for (const auto& touch : touches_)
    if (touch.fingerId == fingerId) return &touch;
  return nullptr;
}

float InputState::Axis(std::string_view name) const {
  // A move of 25 pixels to the right reads 2.5.
  if (name == "Mouse X") return pointerDelta_.x * 0.1f;
  if (name == "Mouse Y") return pointerDelta_.y * 0.1f;
  return 0.0f;
}

}  // namespace engine
