#pragma once

#include <cstdint>
#include <deque>

#include "engine/math.h"

namespace engine {
class Camera;
}

namespace touch {

// One touch, from the frame its finger went down to the frame it lifted. Screen positions
// are pixels from the bottom left; times are real seconds, so slow motion of the game
// does not stretch a gesture.
struct Finger {
  int id = 0;           // the input's finger id, which later touches reuse
  uint64_t serial = 0;  // this touch's own number, never reused
  double startTime = 0.0;
  float age = 0.0f;
  engine::Vec2 startScreenPosition{0.0f};
  engine::Vec2 screenPosition{0.0f};
  engine::Vec2 lastScreenPosition{0.0f};  // where it was the frame before
  bool down = false;   // went down this frame
  bool up = false;     // lifted or was cancelled this frame; gone the next
  bool tap = false;    // lifted this frame, and it was a tap
  bool swipe = false;  // lifted this frame, and it was a swipe
  bool mouse = false;  // a mouse pointer, which hides nothing under it
  engine::Vec2 swipeScreenDelta{0.0f};  // the motion the swipe was judged on

  engine::Vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
  // The point under the finger at a distance ahead of the camera, and how far that point
  // moved this frame.
  engine::Vec3 WorldPosition(const engine::Camera& camera, float depth) const;
  engine::Vec3 WorldDelta(const engine::Camera& camera, float depth) const;
  // Where the finger was that long before its latest sample, read between the samples of
  // the frames around that moment, so the answer does not depend on the frame rate. A
  // finger younger than that answers with where it went down; the tracker keeps enough
  // samples to look back over its swipe time.
  engine::Vec2 ScreenPositionAgo(float seconds) const;

  // Called by the tracker once a frame: a sample of where the finger is now, keeping
  // just enough of the past to look back `keepSeconds`.
  void Record(double time, engine::Vec2 position, float keepSeconds);

 private:
  struct Sample {
    double time = 0.0;
    engine::Vec2 position{0.0f};
  };
  std::deque<Sample> history_;
};

}  // namespace touch
