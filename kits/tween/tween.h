#pragma once

#include <functional>
#include <utility>

#include "kits/tween/blend.h"
#include "kits/tween/motion.h"

namespace tween {

// A tween of one property of one target, from the value the property has when the tween
// first runs (after its delay) to a target value.
class Tween : public Fluent<Tween> {
 public:
  // The target value is an offset from the start value.
  Tween& Relative(bool relative = true) { return Chain([&] { relative_ = relative; }); }
  // Moves at this many units (degrees for rotations) per second instead of over the
  // duration it was made with; its duration is set when it starts.
  Tween& Speed(float unitsPerSecond) { return Chain([&] { SetSpeed(unitsPerSecond); }); }

 protected:
  Tween(Binding binding, float duration) : Fluent(std::move(binding), duration, kDefaultEase) {}
  bool IsRelative() const { return relative_; }

 private:
  bool relative_ = false;
};

// A tween of a value read and written through a getter and a setter.
template <Tweenable T>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  ValueTween(Binding binding, Getter get, Setter set, T goal, float duration)
      : Tween(std::move(binding), duration), get_(std::move(get)), set_(std::move(set)), goal_(goal) {}

 private:
  void Begin() override {
    start_ = get_();
    end_ = IsRelative() ? Blend<T>::Offset(start_, goal_) : goal_;
    UseDistance(Blend<T>::Distance(start_, end_));
  }
  // The ends are written as they are, so a finished tween lands exactly on its target.
  void Pose(int64_t, float eased) override {
    if (eased == 1.0f) set_(end_);
    else if (eased == 0.0f) set_(start_);
    else set_(Blend<T>::Mix(start_, end_, eased));
  }
  void Rewind() override { set_(start_); }

  Getter get_;
  Setter set_;
  T goal_;
  T start_{};
  T end_{};
};

}  // namespace tween
