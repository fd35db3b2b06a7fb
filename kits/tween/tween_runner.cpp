/*
 * Owns a world's motions and advances them once a frame, in the order they were made. Update walks
 * the list by index, then sweeps out killed motions and the empty slots that Adopt leaves behind.
 * Until that sweep a slot may be null, so every walk over the list tests for it.
 */
#include "kits/tween/tween_runner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/debug_log.h"

namespace tween {

TweenRunner::TweenRunner(engine::World& world) : world_(world) {
  world.AddSystem(engine::FramePhase::AfterStep, [this] { Update(); });
}

void TweenRunner::Update() {
  const engine::Clock& clock = world_.Time();
  // Motions made by callbacks during this pass wait for the next frame.
  const size_t count = motions_.size();
  // Indexes, not iterators: a callback may add a motion and make the vector reallocate. The motion
  // itself stays where it is, since only its owning pointer moves.
  for (size_t i = 0; i < count; ++i) {
    Motion* motion = motions_[i].get();
    if (!motion) continue;
    try {
      motion->Advance(motion->realTime_ ? clock.unscaledDeltaTime : clock.deltaTime);
    } catch (const std::exception& error) {
      engine::DebugLog::Error(std::string("A tween failed and was stopped: ") + error.what());
      motion->Drop();
    }
  }
  // Erasing waits until the pass is over, so no index shifts while callbacks run.
  std::erase_if(motions_, [](const auto& motion) { return !motion || motion->IsKilled(); });
}

int TweenRunner::KillTweensOf(const Binding& target, bool completeFirst) {
  int killed = 0;
  for (size_t i = 0; i < motions_.size(); ++i)
    if (Motion* motion = motions_[i].get()) killed += motion->KillTargeting(target, completeFirst);
  return killed;
}

size_t TweenRunner::Count() const {
  return static_cast<size_t>(std::count_if(motions_.begin(), motions_.end(),
                                           [](const auto& motion) { return motion && !motion->IsKilled(); }));
}

std::unique_ptr<Motion> TweenRunner::Adopt(Motion& motion) {
  // A started motion stays with the runner, so a sequence can only take one that has not yet
  // played.
  if (motion.HasStarted() || motion.IsKilled()) return nullptr;
  // Usually the motion was made a moment ago, at the end of the list.
  for (size_t i = motions_.size(); i-- > 0;)
    if (motions_[i].get() == &motion) return std::move(motions_[i]);
  return nullptr;
}

TweenRunner& Tweens(engine::World& world) { return world.Module<TweenRunner>(); }

int KillTweensOf(const Binding& target, bool completeFirst) {
  return Tweens(target.World()).KillTweensOf(target, completeFirst);
}

}  // namespace tween
