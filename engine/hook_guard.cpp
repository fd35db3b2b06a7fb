/*
 * Turns an exception caught around a component's hook into one error log line, with separate
 * wording when the exception carried no message.
 */
#include "engine/hook_guard.h"

#include <string>

#include "engine/component.h"
#include "engine/debug_log.h"

namespace engine {

void ReportHookFailure(const Component& component, const char* hook, const char* what) {
  const std::string where = std::string(hook) + " of " + component.TypeName() + " on '" + component.Object().Path() + "'";
  if (what) DebugLog::Error("Exception in " + where + ": " + what);
  else DebugLog::Error("Unknown exception in " + where);
}

}  // namespace engine
