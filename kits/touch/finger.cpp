/*
 * Turns a finger's pixel positions into world points through a camera, and looks up where the
 * finger was a moment ago. Record appends samples at the back and ScreenPositionAgo walks them
 * from the newest end, so the times given to Record must not go backwards.
 */
#include "kits/touch/finger.h"

#include "engine/camera.h"

namespace touch {

engine::Vec3 Finger::WorldPosition(const engine::Camera& camera, float depth) const {
  return camera.ScreenToWorldPoint(engine::Vec3(screenPosition, depth));
}

engine::Vec3 Finger::WorldDelta(const engine::Camera& camera, float depth) const {
  return WorldPosition(camera, depth) - camera.ScreenToWorldPoint(engine::Vec3(lastScreenPosition, depth));
}

engine::Vec2 Finger::ScreenPositionAgo(float seconds) const {
  if (history_.empty()) return startScreenPosition;
  const double moment = history_.back().time - seconds;
  for (size_t i = history_.size(); i-- > 0;) {
    const Sample& before = history_[i];
    if (before.time > moment) continue;
    if (i + 1 == history_.size()) return before.position;
    const Sample& after = history_[i + 1];
    const double span = after.time - before.time;
    // Samples at 1.00 and 1.04 s and a moment of 1.03 give a share of 0.75, three quarters of the
    // way to the later sample.
    const float share = span > 0.0 ? static_cast<float>((moment - before.time) / span) : 1.0f;
    return before.position + (after.position - before.position) * share;
  }
  return history_.front().position;
}

void Finger::Record(double time, engine::Vec2 position, float keepSeconds) {
  history_.push_back({time, position});
  // One sample at or before the oldest moment still wanted stays, to read between.
  while (history_.size() > 1 && history_[1].time <= time - keepSeconds) history_.pop_front();
}

}  // namespace touch
