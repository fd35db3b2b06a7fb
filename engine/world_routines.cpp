// Delayed routines and calls by name: when each is due, and stopping them with
// their component.
#include <cmath>
#include <exception>

#include "engine/debug_log.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "engine/world_internal.h"

namespace engine {

// Runs the routine at once, up to its first wait, before returning to the caller. A result of 0
// means nothing was started; a routine that finishes in this first run still gets its id.
RoutineId World::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid()) return 0;
  if (!owner.Object().ActiveInHierarchy()) {
    DebugLog::Error("Cannot start a routine on " + owner.TypeName() + " of '" + owner.Object().Path() +
                    "': the object is inactive");
    return 0;
  }
  auto slot = std::make_unique<RoutineSlot>(RoutineSlot{&owner, ++nextRoutineId_, std::move(routine)});
  // The slot lives on the heap, so this reference holds even when the routine starts others and
  // routines_ grows.
  RoutineSlot& placed = *slot;
  routines_.push_back(std::move(slot));
  // While this is set, stopping the routine only marks the slot, since its Routine must not be
  // destroyed in the middle of its own execution. Compact and RunRoutines also keep a running slot
  // in the list.
  placed.running = true;
  placed.routine.ResumeLeaf();
  placed.running = false;
  if (placed.routine.Finished() || placed.stopped) {
    // The stored exception is rethrown inside Guard, so it is handled like one thrown by a hook.
    // It is taken out before the routine that holds it is emptied.
    if (auto failure = placed.routine.Promise().failure) {
      Guard(owner, "a routine", [&] { std::rethrow_exception(failure); });
    }
    placed.stopped = true;
    placed.routine = Routine();
  }
  return placed.id;
}

// An unknown or already stopped id does nothing. The slot stays in the list until RunRoutines
// sweeps it, so a stop is possible while the list is being walked.
void World::StopRoutine(Component& owner, RoutineId id) {
  for (auto& slot : routines_)
    if (slot->owner == &owner && slot->id == id && !slot->stopped) {
      slot->stopped = true;
      if (!slot->running) slot->routine = Routine();
    }
}

// Called when the object becomes inactive and when the component dies. Disabling just the
// component does not come here, so its routines go on.
void World::StopRoutinesOf(Component& owner) {
  for (auto& slot : routines_)
    if (slot->owner == &owner && !slot->stopped) {
      slot->stopped = true;
      if (!slot->running) slot->routine = Routine();
    }
}

// A finished routine's slot may linger until the next sweep, so finding it is not enough; after
// the sweep the answer is false as well.
bool World::IsRoutineRunning(const Component& owner, RoutineId id) const {
  for (const auto& slot : routines_)
    if (slot->owner == &owner && slot->id == id) return !slot->stopped;
  return false;
}

// Called twice a frame: the first pass takes every wait but the end-of-frame ones, the second
// takes only those.
void World::RunRoutines(bool endOfFrame) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineSlot& slot = *routines_[i];
    if (slot.stopped) continue;
    const RoutineWait& wait = slot.routine.Promise().wait;
    using Kind = RoutineWait::Kind;
    if ((wait.kind == Kind::EndOfFrame) != endOfFrame) continue;
    // A routine suspended in frame 7 is not looked at again until frame 8, so one started or
    // resumed during this pass cannot run twice in it.
    if (!endOfFrame && clock_.frameCount <= wait.suspendedFrame) continue;
    bool due = true;
    // A deadline of 2.0 counts as reached at 1.99999995, since adding the epsilon gives
    // 2.00000005.
    if (wait.kind == Kind::GameSeconds) due = clock_.time + kTimeEpsilon >= wait.deadline;
    else if (wait.kind == Kind::RealSeconds) due = clock_.unscaledTime + kTimeEpsilon >= wait.deadline;
    else if (wait.kind == Kind::Until) {
      due = false;
      // Stays true if the condition throws, and the routine is then stopped instead of being asked
      // again each frame. A wait without a condition is never due.
      bool failed = true;
      Guard(*slot.owner, "a routine's wait", [&] {
        due = wait.condition && wait.condition();
        failed = false;
      });
      if (failed) {
        slot.stopped = true;
        slot.routine = Routine();
        continue;
      }
    }
    if (!due) continue;
    slot.running = true;
    slot.routine.ResumeLeaf();
    slot.running = false;
    if (slot.routine.Finished()) {
      if (auto failure = slot.routine.Promise().failure)
        Guard(*slot.owner, "a routine", [&] { std::rethrow_exception(failure); });
      slot.stopped = true;
    }
    // Also covers a routine that stopped itself or was stopped by something it called; only now is
    // it free to be destroyed.
    if (slot.stopped) slot.routine = Routine();
  }
  std::erase_if(routines_, [](const auto& slot) { return slot->stopped && !slot->running; });
}

// The name must be known to the owner's message table now, not just when the call falls due. A
// negative interval means a single call.
void World::ScheduleCall(Component& owner, std::string name, double delay, double interval) {
  if (!owner.Messages().Find(name)) {
    DebugLog::Error(owner.TypeName() + " on '" + owner.Object().Path() + "' has no method '" + name + "' to call");
    return;
  }
  // A negative, infinite or NaN delay becomes 0, which makes the call due at once.
  const double safeDelay = std::isfinite(delay) && delay > 0.0 ? delay : 0.0;
  calls_.push_back(std::make_unique<PendingCall>(PendingCall{&owner, std::move(name), clock_.time + safeDelay, interval}));
}

// An empty name matches all calls of the owner. Calls are only marked, so a call may cancel itself
// or others while RunCalls is walking the list.
void World::CancelCalls(Component& owner, std::string_view name) {
  for (auto& call : calls_)
    if (call->owner == &owner && (name.empty() || call->name == name)) call->cancelled = true;
}

bool World::IsCallPending(const Component& owner, std::string_view name) const {
  for (const auto& call : calls_)
    if (!call->cancelled && call->owner == &owner && (name.empty() || call->name == name)) return true;
  return false;
}

void World::RunCalls() {
  // Calls scheduled during this pass lie past the count and wait for a later frame.
  const size_t count = calls_.size();
  for (size_t i = 0; i < count; ++i) {
    PendingCall& call = *calls_[i];
    if (call.cancelled || clock_.time + kTimeEpsilon < call.due) continue;
    // The next time counts from now, not from the missed due time: due at 1.0 with interval 0.5
    // but reached at 1.2, it comes next at 1.7. Setting this before the call lets the call cancel
    // its own repetition.
    if (call.interval >= 0.0) call.due = clock_.time + call.interval;
    else call.cancelled = true;
    Component& owner = *call.owner;
    // Like steps and contact hooks, nothing reaches a component that is on its way out.
    if (owner.IsDestroyPending()) continue;
    const std::string name = call.name;  // the call may schedule more and move the list
    Guard(owner, ("call of " + name).c_str(), [&] { owner.Receive(name); });
  }
  std::erase_if(calls_, [](const auto& call) { return call->cancelled; });
}

}  // namespace engine
