/*
 * Runs the calls that scene builders bind to a control, and logs failing listeners with the
 * control's type and path.
 */
#include "engine/ui_event.h"

#include "engine/component.h"
#include "engine/debug_log.h"

namespace engine {

namespace detail {

void RunPersistentCall(const Component& source, const PersistentCall& call) {
  // The target may be gone by now. That is logged and the call returns normally, so later
  // listeners still run.
  SceneObject* target = call.target.Get();
  if (!target) {
    DebugLog::Error("The target of '" + call.method + "' bound to " + source.TypeName() + " on '" +
                    source.Object().Path() + "' is missing");
    return;
  }
  target->Send(call.method, call.argument);
}

void ReportListenerFailure(const Component& source, std::string_view what) {
  DebugLog::Error("Exception in a listener of " + source.TypeName() + " on '" + source.Object().Path() +
                  "': " + std::string(what));
}

}  // namespace detail

}  // namespace engine
