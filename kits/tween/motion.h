#pragma once

#include <cstdint>
#include <functional>

#include "engine/ref.h"
#include "kits/tween/binding.h"
#include "kits/tween/ease.h"

namespace tween {

// A loop count that never runs out.
inline constexpr int kForever = -1;

enum class LoopStyle {
  Restart,       // every loop plays from the start again
  BackAndForth,  // odd loops play backwards, so two loops go there and back
};

class Sequence;
class TweenRunner;

// Something that plays over time: a tween of one property, or a sequence of them. It
// waits its delay, captures its start when it first runs, plays its loops and then
// completes. Motions belong to the world's tween runner (or to the sequence they were
// placed in); keep an engine::Ref<Motion> to reach one later, as it is freed once killed.
class Motion : public engine::Handleable {
 public:
  using Callback = std::function<void()>;

  // Ends the motion for good. With completeFirst it jumps to its end first, running
  // its step and completion callbacks; the kill callback runs either way.
  void Kill(bool completeFirst = false);
  // Jumps to the end: the end of the last loop, or of the current one when it loops
  // forever. A motion still waiting its delay starts first.
  void Complete();
  void Pause();
  void Resume();
  // Plays again from the beginning, with the start values it captured the first time.
  void Restart();

  bool IsKilled() const { return killed_; }
  bool IsComplete() const { return complete_; }
  bool HasStarted() const { return started_; }
  bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
  // The length of one loop, in seconds (known only after the start for speed-based tweens).
  float Duration() const { return duration_; }
  // Delay plus every loop; infinite for a motion that loops forever.
  double Span() const;

 protected:
  Motion(Binding binding, float duration, Ease ease);

  void SetDelay(float seconds);
  void SetLoops(int loops, LoopStyle style);
  void SetEase(Ease ease, int flashes);
  void SetRealTime(bool realTime) { realTime_ = realTime; }
  void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
  void SetSpeed(float unitsPerSecond);
  void SetDuration(float seconds);
  // A speed-based motion learns its duration from the distance it has to travel.
  void UseDistance(float distance);

  // Called once, when the motion first runs: capture start values here.
  virtual void Begin() {}
  // Writes the state of the given loop at the given eased progress.
  virtual void Pose(int64_t loop, float eased) = 0;
  // Writes the start state again, for a restart.
  virtual void Rewind() = 0;
  virtual void OnKilled() {}
  // Kills this motion (or, in a sequence, its children) when it writes to the target;
  // gives how many were killed.
  virtual int KillTargeting(const Binding& target, bool completeFirst);

  Callback onStart_;
  Callback onStep_;
  Callback onComplete_;
  Callback onKill_;

 private:
  friend class Sequence;
  friend class TweenRunner;

  // One frame of a motion that plays on its own.
  void Advance(float deltaTime);
  // Shows the state at a time since play began; true once that is the end. Backward
  // renders (a sequence playing back) never complete.
  bool Render(double position, bool forward);
  void RewindToStart();
  double PlaySpan() const;
  // Ends without a word: the target is gone, so no callback could do anything useful.
  void Drop() { killed_ = true; }
  bool Interrupted(uint32_t generation) const { return killed_ || generation != generation_; }

  Binding binding_;
  float delay_ = 0.0f;
  float duration_ = 0.0f;
  float speed_ = 0.0f;
  int loops_ = 1;
  LoopStyle style_ = LoopStyle::Restart;
  Ease ease_;
  int flashes_ = kDefaultFlashes;
  bool realTime_ = false;
  bool autoKill_ = true;

  double elapsed_ = 0.0;
  // Counts restarts and completions, so that a callback that takes over the motion
  // stops the render that called it.
  uint32_t generation_ = 0;
  bool started_ = false;
  bool reachedEnd_ = false;
  bool complete_ = false;
  bool paused_ = false;
  bool killed_ = false;
};

// Times from code and scene data: anything not finite or below 0 counts as 0.
float NonNegativeSeconds(float seconds);

// Runs a callback; a fault in it is logged, never passed on, and the slot may be
// replaced from inside the callback.
void Fire(Motion::Callback& slot);

// The options every motion takes, each returning the motion itself so they chain.
template <class Self>
class Fluent : public Motion {
 public:
  Self& StartAfter(float seconds) { return Chain([&] { SetDelay(seconds); }); }
  // Any negative count loops forever; 0 plays once, like 1.
  Self& Repeat(int loops, LoopStyle style = LoopStyle::Restart) { return Chain([&] { SetLoops(loops, style); }); }
  // `flashes` only shapes Ease::Flash.
  Self& Curve(Ease ease, int flashes = kDefaultFlashes) { return Chain([&] { SetEase(ease, flashes); }); }
  // Plays on real time: on through pauses and slow motion of the game clock.
  Self& RealTime(bool realTime = true) { return Chain([&] { SetRealTime(realTime); }); }
  // A motion that is not killed when it completes can be restarted later.
  Self& AutoKill(bool autoKill) { return Chain([&] { SetAutoKill(autoKill); }); }

  Self& WhenStarted(Callback callback) { return Chain([&] { onStart_ = std::move(callback); }); }
  // Runs right after every write, the last one included.
  Self& EachStep(Callback callback) { return Chain([&] { onStep_ = std::move(callback); }); }
  Self& WhenComplete(Callback callback) { return Chain([&] { onComplete_ = std::move(callback); }); }
  Self& WhenKilled(Callback callback) { return Chain([&] { onKill_ = std::move(callback); }); }

 protected:
  using Motion::Motion;

  template <class Change>
  Self& Chain(Change&& change) {
    change();
    return static_cast<Self&>(*this);
  }
};

}  // namespace tween
