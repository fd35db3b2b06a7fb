/*
 * Runs the life of a motion: delay, start, loops, completion and kill. Advance adds frame time and
 * hands the position to Render, which starts the motion if needed, works out loop and progress,
 * and calls the subclass's Pose; a sequence calls Render on its children directly. Callbacks may
 * kill, restart or complete the motion that runs them, so code that fires one compares the
 * generation counter and the killed flag afterwards before it goes on.
 */
#include "kits/tween/motion.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/debug_log.h"

namespace tween {

namespace {

// Durations are sums of float frame times; a tween due "now" must not slip a frame.
constexpr double kEndTolerance = 1e-6;

}  // namespace

float NonNegativeSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

// The callback runs from a local, so replacing the slot from inside doesn't destroy the function
// being executed. It is moved back only if the slot is still empty, which lets a replacement stay.
void Fire(Motion::Callback& slot) {
  if (!slot) return;
  Motion::Callback running = std::move(slot);
  try {
    running();
  } catch (const std::exception& error) {
    engine::DebugLog::Error(std::string("A tween callback failed: ") + error.what());
  } catch (...) {
    engine::DebugLog::Error("A tween callback failed");
  }
  if (!slot) slot = std::move(running);
}

Motion::Motion(Binding binding, float duration, Ease ease)
    : binding_(std::move(binding)), duration_(NonNegativeSeconds(duration)), ease_(ease) {}

// Leaves the delay out. An endless motion of zero length spans 0, so its first render counts as
// the end and Render never divides by that duration.
double Motion::PlaySpan() const {
  if (loops_ != kForever) return static_cast<double>(duration_) * loops_;
  return duration_ > 0.0f ? std::numeric_limits<double>::infinity() : 0.0;
}

double Motion::Span() const { return delay_ + PlaySpan(); }

void Motion::SetDelay(float seconds) { delay_ = NonNegativeSeconds(seconds); }

void Motion::SetLoops(int loops, LoopStyle style) {
  loops_ = loops < 0 ? kForever : std::max(1, loops);
  style_ = style;
}

void Motion::SetEase(Ease ease, int flashes) {
  ease_ = ease;
  flashes_ = flashes;
}

void Motion::SetSpeed(float unitsPerSecond) {
  if (!std::isfinite(unitsPerSecond) || unitsPerSecond <= 0.0f) {
    engine::DebugLog::Error("A tween's speed must be above 0; it keeps its duration");
    return;
  }
  speed_ = unitsPerSecond;
}

void Motion::SetDuration(float seconds) { duration_ = NonNegativeSeconds(seconds); }

// Does nothing unless a speed was set. Called from Begin, so the duration is settled before Render
// tests for the end: 10 units at 4 per second take 2.5 seconds.
void Motion::UseDistance(float distance) {
  if (speed_ > 0.0f) SetDuration(distance / speed_);
}

void Motion::Kill(bool completeFirst) {
  if (killed_) return;
  if (completeFirst) Complete();
  // Completing may already have killed the motion, through auto-kill, a callback or a lost target;
  // going on would run the kill callback twice.
  if (killed_) return;
  killed_ = true;
  OnKilled();
  Fire(onKill_);
}

void Motion::Complete() {
  if (killed_ || complete_) return;
  if (loops_ == kForever) {
    const double played = std::max(0.0, elapsed_ - delay_);
    // An endless motion gets a finite count that ends with the loop in progress. With delay 1,
    // duration 2 and elapsed 6, played is 5, two loops are done and the count becomes 3. The cap
    // keeps the cast and the + 1 within int.
    const double loopsPlayed = duration_ > 0.0f ? std::floor(played / duration_) : 0.0;
    loops_ = static_cast<int>(std::min(loopsPlayed, static_cast<double>(std::numeric_limits<int>::max() - 1))) + 1;
  }
  complete_ = true;
  paused_ = false;
  const uint32_t generation = ++generation_;
  elapsed_ = Span();
  Render(elapsed_, true);
  if (!Interrupted(generation) && autoKill_) Kill();
}

void Motion::Pause() { paused_ = true; }

void Motion::Resume() { paused_ = false; }

void Motion::Restart() {
  if (killed_) return;
  ++generation_;
  elapsed_ = 0.0;
  complete_ = false;
  paused_ = false;
  RewindToStart();
}

// Leaves started_ set, so the next run neither calls Begin nor fires the start callback again.
void Motion::RewindToStart() {
  reachedEnd_ = false;
  if (!started_) return;
  if (binding_.Alive()) Rewind();
  else Drop();
}

int Motion::KillTargeting(const Binding& target, bool completeFirst) {
  if (killed_ || !target.Covers(binding_)) return 0;
  Kill(completeFirst);
  return 1;
}

void Motion::Advance(float deltaTime) {
  if (killed_ || paused_ || complete_) return;
  if (!binding_.Alive()) {
    Drop();
    return;
  }
  elapsed_ += deltaTime;
  // A restarted motion already shows its start; it stays untouched through its delay.
  if (elapsed_ < delay_) return;
  const uint32_t generation = generation_;
  if (!Render(elapsed_, true) || generation != generation_) return;
  complete_ = true;
  if (autoKill_) Kill();
}

// The position includes the delay. A started motion asked for a time inside its delay shows its
// start state, which a sequence needs when it plays back past a child.
bool Motion::Render(double position, bool forward) {
  if (!binding_.Alive()) {
    Drop();
    return false;
  }
  if (position < delay_) {
    if (!started_) return false;
    position = delay_;
  }
  const uint32_t generation = generation_;
  if (!started_) {
    started_ = true;
    Begin();
    Fire(onStart_);
    if (Interrupted(generation)) return false;
  }
  const double played = position - delay_;
  const bool atEnd = duration_ <= 0.0f || played + kEndTolerance >= PlaySpan();
  if (atEnd) {
    const int64_t last = loops_ == kForever ? 0 : loops_ - 1;
    // An even count of back-and-forth loops finishes where it began: with 2 loops the last index
    // is 1, so the final pose is 0.
    const bool endsAtStart = style_ == LoopStyle::BackAndForth && last % 2 == 1;
    Pose(last, endsAtStart ? 0.0f : 1.0f);
  } else {
    const auto loop = static_cast<int64_t>(std::floor(played / duration_));
    auto progress = static_cast<float>((played - static_cast<double>(loop) * duration_) / duration_);
    // Mirrored before easing, so the way back retraces the same curve. With duration 2 and played
    // 2.5, loop is 1 and progress 0.25 becomes 0.75.
    if (style_ == LoopStyle::BackAndForth && loop % 2 == 1) progress = 1.0f - progress;
    Pose(loop, Evaluate(ease_, progress, flashes_));
  }
  if (Interrupted(generation)) return false;
  Fire(onStep_);
  if (Interrupted(generation)) return false;
  if (!atEnd) {
    reachedEnd_ = false;
    return false;
  }
  // A sequence may render a finished child again; the flag keeps completion to one call until the
  // child leaves its end or is rewound.
  if (forward && !reachedEnd_) {
    reachedEnd_ = true;
    Fire(onComplete_);
    if (generation != generation_) return false;
  }
  return true;
}

}  // namespace tween
