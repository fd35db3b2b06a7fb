#pragma once

#include <exception>

namespace engine {

class Component;

// Writes the one line every failed hook gets: which hook, of which class, on which object.
void ReportHookFailure(const Component& component, const char* hook, const char* what);

// Runs a hook of a component; an exception escaping it is written to the log and the
// rest of that hook is skipped, so the game goes on.
template <class Call>
void GuardHook(const Component& component, const char* hook, Call&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    ReportHookFailure(component, hook, error.what());
  } catch (...) {
    ReportHookFailure(component, hook, nullptr);
  }
}

}  // namespace engine
