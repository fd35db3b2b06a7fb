/*
 * Runs nested coroutines as one chain that is resumed from its root. The root's promise holds the
 * chain's shared state: the innermost routine, its current wait, any failure and the finished
 * flag. ResumeLeaf enters at the leaf; awaiting a routine moves the leaf inwards, and its end
 * moves the leaf back out.
 */
#include "engine/routine.h"

#include "engine/world.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
  promise_type& promise = self.promise();
  promise_type* root = promise.root;
  // After a failure no awaiting routine is resumed: the whole chain ends here, with the exception
  // left in root->failure.
  if (promise.parent && !root->failure) {
    root->leaf = promise.parent;
    return promise.parent;
  }
  root->finished = true;
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  // Without this check a self-move would destroy the coroutine and then keep its dangling handle.
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// The flag is set on the root only, so a routine that ended under its parent does not report it
// here.
bool Routine::Finished() const { return !handle_ || handle_.promise().finished; }

void Routine::ResumeLeaf() {
  promise_type& root = handle_.promise();
  if (root.finished) return;
  if (!root.leaf) root.leaf = handle_;
  // Cleared before resuming, because the leaf may record its next wait during the call.
  root.wait = RoutineWait{};
  root.leaf.resume();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
  promise_type& childPromise = child.promise();
  promise_type* root = parent.promise().root;
  childPromise.root = root;
  childPromise.parent = parent;
  root->leaf = child;
  return child;
}

void WaitAwaiter::await_suspend(Routine::Handle self) noexcept {
  RoutineWait placed = std::move(wait);
  World* world = World::CurrentOrNull();
  const Clock* clock = world ? &world->Time() : nullptr;
  // The deadline is relative until the await: Seconds(2) awaited at game time 10 gives 12. Without
  // a world the clock counts as 0.
  if (placed.kind == RoutineWait::Kind::GameSeconds) placed.deadline += clock ? clock->time : 0.0;
  if (placed.kind == RoutineWait::Kind::RealSeconds) placed.deadline += clock ? clock->unscaledTime : 0.0;
  placed.suspendedFrame = clock ? clock->frameCount : 0;
  self.promise().root->wait = std::move(placed);
}

namespace {
WaitAwaiter MakeWait(RoutineWait::Kind kind, double amount = 0.0, std::function<bool()> condition = {}) {
  RoutineWait wait;
  wait.kind = kind;
  wait.deadline = amount;
  wait.condition = std::move(condition);
  return WaitAwaiter{std::move(wait)};
}
}  // namespace

WaitAwaiter Seconds(double gameSeconds) { return MakeWait(RoutineWait::Kind::GameSeconds, gameSeconds); }
WaitAwaiter RealSeconds(double realSeconds) { return MakeWait(RoutineWait::Kind::RealSeconds, realSeconds); }
WaitAwaiter NextFrame() { return MakeWait(RoutineWait::Kind::NextFrame); }
WaitAwaiter EndOfFrame() { return MakeWait(RoutineWait::Kind::EndOfFrame); }
WaitAwaiter Until(std::function<bool()> condition) {
  return MakeWait(RoutineWait::Kind::Until, 0.0, std::move(condition));
}
WaitAwaiter While(std::function<bool()> condition) {
  return Until([condition = std::move(condition)] { return !condition(); });
}

}  // namespace engine
