/*
 * Rebuilds the list of fingers once a frame from the input's touches, carrying over the record of
 * a touch that continues and starting a new one otherwise. Refresh runs after input and again from
 * the queries, but the stored frame number lets only the first call in a frame do the work.
 */
#include "kits/touch/fingers.h"

#include <algorithm>

namespace touch {

Fingers::Fingers(engine::World& world) : world_(world) {
  // Every frame, not only when asked, so that no touch slips by between two questions.
  world.AddSystem(engine::FramePhase::AfterInput, [this] { Refresh(); });
}

const std::vector<Finger>& Fingers::All() {
  Refresh();
  return fingers_;
}

const Finger* Fingers::FindById(int id) {
  for (const Finger& finger : All())
    if (finger.id == id) return &finger;
  return nullptr;
}

const Finger* Fingers::FindBySerial(uint64_t serial) {
  for (const Finger& finger : All())
    if (finger.serial == serial) return &finger;
  return nullptr;
}

engine::Vec2 Fingers::Scaled(engine::Vec2 pixels) const {
  const engine::Device& device = world_.Platform();
  const int shorter = std::min(device.ScreenWidth(), device.ScreenHeight());
  // On a 1920 by 1080 screen 108 pixels become 0.1; a screen without a size leaves pixels as they
  // are, to avoid dividing by zero.
  return shorter > 0 ? pixels / static_cast<float>(shorter) : pixels;
}

void Fingers::Refresh() {
  const engine::Clock& clock = world_.Time();
  if (frame_ == clock.frameCount) return;
  frame_ = clock.frameCount;
  const double now = clock.unscaledTime;

  std::vector<Finger> previous;
  previous.swap(fingers_);
  for (const engine::Touch& touch : world_.Input().Touches()) {
    const bool began = touch.phase == engine::TouchPhase::Began;
    // Ids are reused, so a finger that lifted last frame is not continued: a touch with the same
    // id gets a fresh record and serial.
    auto known = std::find_if(previous.begin(), previous.end(),
                              [&](const Finger& f) { return f.id == touch.fingerId && !f.up; });
    Finger finger;
    if (known != previous.end() && !began) {
      finger = std::move(*known);
    } else {
      // A new touch, or one that was already down when the tracker was first asked.
      finger.id = touch.fingerId;
      finger.serial = ++lastSerial_;
      finger.startTime = now;
      finger.startScreenPosition = touch.position - touch.deltaPosition;
      finger.Record(now, finger.startScreenPosition, thresholds.swipeSeconds);
    }
    finger.down = began;
    finger.mouse = touch.mouse;
    finger.lastScreenPosition = touch.position - touch.deltaPosition;
    finger.screenPosition = touch.position;
    finger.age = static_cast<float>(now - finger.startTime);
    // A touch that began already has its sample for this moment from above.
    if (!began) finger.Record(now, touch.position, thresholds.swipeSeconds);
    finger.up = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Cancelled;
    // Judge reads the age, the position and the history, so it comes after all of them are
    // updated. A cancelled touch is never judged and ends as neither tap nor swipe.
    if (touch.phase == engine::TouchPhase::Ended) Judge(finger);
    fingers_.push_back(std::move(finger));
  }
  // Serials grow with each new touch, so this gives oldest first whatever order the input reports.
  std::stable_sort(fingers_.begin(), fingers_.end(),
                   [](const Finger& a, const Finger& b) { return a.serial < b.serial; });
}

void Fingers::Judge(Finger& finger) const {
  const engine::Vec2 strayed = Scaled(finger.screenPosition - finger.startScreenPosition);
  finger.tap = finger.age <= thresholds.tapSeconds && glm::length(strayed) < thresholds.tapDistance;
  // With the default 0.2 s, a slow drag that ends in a quick flick is judged on the flick alone.
  finger.swipeScreenDelta = finger.screenPosition - finger.ScreenPositionAgo(thresholds.swipeSeconds);
  finger.swipe = glm::length(Scaled(finger.swipeScreenDelta)) >= thresholds.swipeDistance;
}

}  // namespace touch
