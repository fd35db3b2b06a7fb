#pragma once

#include <cstdint>
#include <vector>

#include "engine/world.h"
#include "kits/touch/finger.h"

namespace touch {

// What makes a touch a tap or a swipe. Distances are fractions of the screen's shorter
// side, so a gesture means the same on every screen; times are real seconds.
struct GestureThresholds {
  float tapSeconds = 0.2f;     // a tap lifts within this long...
  float tapDistance = 0.02f;   // ...no further than this from where it went down
  float swipeSeconds = 0.2f;   // a swipe is judged on the motion of this long before lifting...
  float swipeDistance = 0.1f;  // ...which must cover at least this much
};

// The world's fingers, followed from the input snapshot of every frame: how old each touch
// is, where it started, where it is and was, and whether it ended as a tap or a swipe.
// Read it at any point of a frame; the answers are those of the current frame, and the
// fingers it hands out are valid until the next one.
class Fingers : public engine::WorldModule {
 public:
  explicit Fingers(engine::World& world);
  static Fingers& Of(engine::World& world) { return world.Module<Fingers>(); }

  GestureThresholds thresholds;

  // Every finger on the screen this frame, those lifting now included, oldest first.
  const std::vector<Finger>& All();
  // The finger the input currently reports under this id, or nullptr.
  const Finger* FindById(int id);
  const Finger* FindBySerial(uint64_t serial);

  // Screen pixels as fractions of the screen's shorter side.
  engine::Vec2 Scaled(engine::Vec2 pixels) const;

 private:
  void Refresh();
  void Judge(Finger& finger) const;

  engine::World& world_;
  std::vector<Finger> fingers_;
  int64_t frame_ = -1;
  uint64_t lastSerial_ = 0;
};

}  // namespace touch
