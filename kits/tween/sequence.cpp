/*
 * Plays a list of motions and callbacks along one timeline. Placing an entry takes ownership from
 * the runner, records its start and span and lengthens the sequence. During play, Pose turns
 * progress into a timeline position and sweeps from the cursor, where the last render stopped, to
 * the new place, rendering what overlaps that stretch. Children therefore never advance by
 * themselves: their time comes from the sweep.
 */
#include "kits/tween/sequence.h"

#include <algorithm>

#include "engine/debug_log.h"
#include "kits/tween/tween_runner.h"

namespace tween {

Sequence& NewSequence(engine::World& world) {
  TweenRunner& runner = Tweens(world);
  return runner.Add<Sequence>(runner);
}

// Linear, so that progress times length is plain timeline time unless another curve is chosen.
Sequence::Sequence(TweenRunner& runner) : Fluent(Binding(), 0.0f, Ease::Linear), runner_(runner) {}

Sequence& Sequence::Then(Motion& motion) {
  Place(length_, motion);
  return *this;
}

Sequence& Sequence::Alongside(Motion& motion) {
  Place(lastStart_, motion);
  return *this;
}

Sequence& Sequence::At(float seconds, Motion& motion) {
  Place(NonNegativeSeconds(seconds), motion);
  return *this;
}

Sequence& Sequence::Wait(float seconds) {
  Grow(length_ + NonNegativeSeconds(seconds));
  return *this;
}

Sequence& Sequence::Call(Callback callback) {
  PlaceCall(length_, std::move(callback));
  return *this;
}

Sequence& Sequence::CallAt(float seconds, Callback callback) {
  PlaceCall(NonNegativeSeconds(seconds), std::move(callback));
  return *this;
}

// Also moves lastStart_, so a motion placed alongside next starts together with this callback. The
// span of 0 makes it a single point in time.
void Sequence::PlaceCall(double at, Callback callback) {
  lastStart_ = at;
  Grow(at);
  placements_.push_back({at, 0.0, nullptr, std::move(callback)});
}

void Sequence::Place(double at, Motion& motion) {
  std::unique_ptr<Motion> owned = &motion == this ? nullptr : runner_.Adopt(motion);
  if (!owned) {
    engine::DebugLog::Error("A tween can join one sequence only, and only before it has started");
    return;
  }
  // An endless child would have an infinite span and make the sequence's length infinite.
  if (owned->loops_ == kForever) {
    engine::DebugLog::Warning("A tween that loops forever plays once in a sequence");
    owned->loops_ = 1;
  }
  if (owned->speed_ > 0.0f) {
    engine::DebugLog::Warning("A speed-based tween keeps the duration it was made with in a sequence");
    // With the speed cleared, UseDistance leaves the duration alone when the child begins, so the
    // span recorded below stays true.
    owned->speed_ = 0.0f;
  }
  // Covers the child's delay and loops: delay 0.5 and two loops of 1 second give 2.5, so a
  // sequence of length 3 grows to 5.5 through Then.
  const double span = owned->Span();
  lastStart_ = at;
  Grow(at + span);
  placements_.push_back({at, span, std::move(owned), {}});
}

void Sequence::Grow(double end) {
  length_ = std::max(length_, end);
  SetDuration(static_cast<float>(length_));
}

void Sequence::Pose(int64_t loop, float eased) {
  const double to = static_cast<double>(eased) * length_;
  // The loop being left is first played to its end, or entries between the cursor and that end
  // would be missed. With length 4, a back-and-forth sequence at 3.8 whose next frame falls at 3.6
  // on the way back sweeps 3.8 to 4, then 4 to 3.6.
  if (loop != loop_) {
    if (loop_ >= 0) {
      const bool backAndForth = style_ == LoopStyle::BackAndForth;
      const bool wasForward = !(backAndForth && loop_ % 2 == 1);
      const uint32_t generation = generation_;
      Sweep(cursor_, wasForward ? length_ : 0.0);
      if (Interrupted(generation)) return;
      if (!backAndForth) Rewind();
      cursor_ = backAndForth && wasForward ? length_ : -1.0;
    }
    // Set after Rewind, which resets it to -1.
    loop_ = loop;
  }
  Sweep(cursor_, to);
  cursor_ = to;
}

void Sequence::Rewind() {
  // Last to first, so where several children write one property, the start value of the earliest
  // is the one left standing.
  for (size_t i = placements_.size(); i-- > 0;)
    if (Motion* motion = placements_[i].motion.get(); motion && !motion->killed_) motion->RewindToStart();
  loop_ = -1;
  cursor_ = -1.0;
}

void Sequence::OnKilled() {
  for (size_t i = 0; i < placements_.size(); ++i)
    if (Motion* motion = placements_[i].motion.get()) motion->Kill();
}

// Kills matching children only; the sequence itself plays on and isn't counted.
int Sequence::KillTargeting(const Binding& target, bool completeFirst) {
  int killed = 0;
  for (size_t i = 0; i < placements_.size(); ++i)
    if (Motion* motion = placements_[i].motion.get()) killed += motion->KillTargeting(target, completeFirst);
  return killed;
}

void Sequence::Sweep(double from, double to) {
  if (to >= from) SweepForward(from, to);
  else SweepBackward(from, to);
}

void Sequence::SweepForward(double from, double to) {
  const uint32_t generation = generation_;
  for (size_t i = 0; i < placements_.size(); ++i) {
    const double at = placements_[i].at;
    // An entry that ended at or before the old cursor is done. A callback at 2 fires on a sweep
    // from 1.9 to 2 and is skipped on the next from 2, so it runs once per pass.
    if (at > to || at + placements_[i].span <= from) continue;
    if (Motion* motion = placements_[i].motion.get()) {
      if (!motion->killed_) motion->Render(to - at, true);
    } else {
      // A copy, since the callback may place more and move the list.
      Callback callback = placements_[i].callback;
      Fire(callback);
    }
    if (Interrupted(generation)) return;
  }
}

void Sequence::SweepBackward(double from, double to) {
  const uint32_t generation = generation_;
  for (size_t i = placements_.size(); i-- > 0;) {
    const double at = placements_[i].at;
    if (at >= from || at + placements_[i].span < to) continue;
    // Callbacks have no motion and are passed over. A position before the child's start is
    // negative, which Render shows as its start state.
    if (Motion* motion = placements_[i].motion.get(); motion && !motion->killed_) motion->Render(to - at, false);
    if (Interrupted(generation)) return;
  }
}

}  // namespace tween
