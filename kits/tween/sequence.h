#pragma once

#include <memory>
#include <vector>

#include "kits/tween/motion.h"

namespace engine {
class World;
}  // namespace engine

namespace tween {

// Motions laid out on one timeline that plays, loops and dies as one. Placing a motion
// takes it over from the runner; configure it first, since its length is read when it is
// placed. A motion that loops forever plays once in a sequence, and a speed-based one
// keeps the duration it was made with.
class Sequence final : public Fluent<Sequence> {
 public:
  explicit Sequence(TweenRunner& runner);

  // After everything placed so far.
  Sequence& Then(Motion& motion);
  // At the same time as the motion placed last.
  Sequence& Alongside(Motion& motion);
  // At a time from the sequence's start; the sequence grows to hold it.
  Sequence& At(float seconds, Motion& motion);
  // A pause after everything placed so far.
  Sequence& Wait(float seconds);
  // Runs a callback after everything placed so far, or at a time. Callbacks run when the
  // sequence passes their time playing forwards.
  Sequence& Call(Callback callback);
  Sequence& CallAt(float seconds, Callback callback);

 private:
  struct Placement {
    double at;
    double span;
    std::unique_ptr<Motion> motion;  // empty for a callback
    Callback callback;
  };

  void Place(double at, Motion& motion);
  void PlaceCall(double at, Callback callback);
  void Grow(double end);
  void Pose(int64_t loop, float eased) override;
  void Rewind() override;
  void OnKilled() override;
  int KillTargeting(const Binding& target, bool completeFirst) override;
  // Renders every placement whose time overlaps the stretch between two positions, in
  // order going forwards and in reverse order going back.
  void Sweep(double from, double to);
  void SweepForward(double from, double to);
  void SweepBackward(double from, double to);

  TweenRunner& runner_;
  std::vector<Placement> placements_;
  // The exact length, in the same double sums as the placements; the float duration
  // that timing uses may round below it.
  double length_ = 0.0;
  double lastStart_ = 0.0;
  int64_t loop_ = -1;
  // Where the last render left the timeline; below 0 before anything has played, so
  // that what sits at time 0 plays too.
  double cursor_ = -1.0;
};

// A new, empty sequence on the world's runner.
Sequence& NewSequence(engine::World& world);

}  // namespace tween
