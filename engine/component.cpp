/*
 * Forwards most of a component's requests to the world that runs it, and works out its printed
 * name on its own. The world is reached through the owning object, so anything that goes by
 * GetWorld() needs object_ set first; it starts out null. Routines and delayed calls pass *this
 * along, which tells the world whose they are. Receive looks a name up in the table that the
 * virtual Messages() gives.
 */
#include "engine/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/world.h"

namespace engine {

Transform& Component::GetTransform() const { return object_->transform; }

World& Component::GetWorld() const { return object_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again tells the world nothing; on a real change the flag is written
  // first, so the world already sees the new state.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GetWorld().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_->ActiveInHierarchy(); }
bool Component::IsDestroyPending() const { return destroyPending_ || object_->IsDestroyPending(); }

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // Given a null buffer, the demangler allocates its result with malloc, so it must go back
  // through std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::string Component::Describe() const { return object_->Name() + " (" + TypeName() + ")"; }

const MessageTable& Component::Messages() const {
  static const MessageTable empty;
  return empty;
}

RoutineId Component::StartRoutine(Routine routine) { return GetWorld().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { GetWorld().StopRoutine(*this, id); }
void Component::StopAllRoutines() { GetWorld().StopRoutinesOf(*this); }
bool Component::IsRoutineRunning(RoutineId id) const { return GetWorld().IsRoutineRunning(*this, id); }

void Component::CallLater(std::string name, double delaySeconds) {
  GetWorld().ScheduleCall(*this, std::move(name), delaySeconds, -1.0);
}

void Component::CallRepeating(std::string name, double delaySeconds, double intervalSeconds) {
  // CallLater passes a negative interval for its single call, so one given here becomes 0: -2.5 is
  // passed on as 0.0.
  GetWorld().ScheduleCall(*this, std::move(name), delaySeconds, intervalSeconds < 0.0 ? 0.0 : intervalSeconds);
}

void Component::CancelCall(std::string_view name) { GetWorld().CancelCalls(*this, name); }
void Component::CancelAllCalls() { GetWorld().CancelCalls(*this, {}); }
bool Component::IsCallPending(std::string_view name) const { return GetWorld().IsCallPending(*this, name); }
bool Component::IsAnyCallPending() const { return GetWorld().IsCallPending(*this, {}); }

bool Component::Receive(std::string_view name, const MessageArg& arg) {
  const MessageHandler* handler = Messages().Find(name);
  if (!handler) return false;
  (*handler)(*this, arg);
  return true;
}

}  // namespace engine
