#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/world.h"
#include "kits/tween/binding.h"
#include "kits/tween/motion.h"

namespace tween {

// The world's tweens and sequences, advanced once a frame after the components' steps
// and routines, in the order they were made: of two tweens on one property the later one
// writes last and wins.
class TweenRunner : public engine::WorldModule {
 public:
  explicit TweenRunner(engine::World& world);

  template <class M, class... Args>
  M& Add(Args&&... args) {
    auto made = std::make_unique<M>(std::forward<Args>(args)...);
    M& placed = *made;
    motions_.push_back(std::move(made));
    return placed;
  }

  // Kills every motion writing to the target (an object's covers its components'),
  // tweens inside sequences included; gives how many were killed.
  int KillTweensOf(const Binding& target, bool completeFirst = false);
  // Room for this many motions, so that a burst of them does not grow the list.
  void Reserve(size_t motions) { motions_.reserve(motions); }
  // Motions playing, paused or waiting their delay; sequences count as one.
  size_t Count() const;

  // Hands a motion that has not started over to a sequence; empty when the motion is
  // not waiting in this runner.
  std::unique_ptr<Motion> Adopt(Motion& motion);

 private:
  void Update();

  engine::World& world_;
  std::vector<std::unique_ptr<Motion>> motions_;
};

// The runner of a world, made on first use.
TweenRunner& Tweens(engine::World& world);

int KillTweensOf(const Binding& target, bool completeFirst = false);

}  // namespace tween
