#pragma once

#include <cstddef>
#include <vector>

#include "app/replay/recording.h"
#include "engine/input.h"
#include "engine/world.h"

// Plays a recording back into a world that was started the way the recorded one was: the
// same seed, the same first scene, the same saved progress. Each frame gets the recorded
// length, screen size, keys and fingers, so it ends where the session ended.
class ReplayInput : public engine::InputSource {
 public:
  explicit ReplayInput(Recording recording);

  const Recording& Source() const { return recording_; }
  bool Finished() const { return next_ >= recording_.frames.size(); }
  size_t FramesPlayed() const { return next_; }

  // Sets the world up as the recorded screen was, before its first frame.
  void Begin(engine::World& world) const;
  // Readies the next recorded frame (its screen size, keys and focus changes) and returns its real
  // length, for World::Frame. Call only while not Finished.
  double PrepareFrame(engine::World& world);
  // The fingers of the frame last prepared.
  std::vector<engine::FingerEvent> Collect() override;
  // Plays every frame left, as fast as the machine goes.
  void RunToEnd(engine::World& world);

 private:
  Recording recording_;
  size_t next_ = 0;
  std::vector<engine::FingerEvent> prepared_;
};
