#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/messages.h"
#include "engine/ref.h"

namespace engine {

class Component;
class SceneObject;

// A call that a scene builder binds to a control: run `method` with `argument` on the
// target object, through the target's message tables.
struct PersistentCall {
  Ref<SceneObject> target;
  std::string method;
  MessageArg argument;
};

namespace detail {
void RunPersistentCall(const Component& source, const PersistentCall& call);
void ReportListenerFailure(const Component& source, std::string_view what);
}  // namespace detail

// The listeners of a control's event (a click, a changed value), run in the order they
// were added. One listener that throws is logged with the control and the rest still run.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { entries_.push_back({std::move(listener), {}}); }
  void AddPersistentListener(Ref<SceneObject> target, std::string method, MessageArg argument = {}) {
    entries_.push_back({{}, {std::move(target), std::move(method), std::move(argument)}});
  }
  // Only the listeners added in code: the persistent ones are part of the scene.
  void RemoveListeners() {
    std::erase_if(entries_, [](const Entry& entry) { return static_cast<bool>(entry.listener); });
  }
  int ListenerCount() const { return static_cast<int>(entries_.size()); }

  void Invoke(const Component& source, Args... args) const {
    // Listeners added while this runs wait for the next time.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
      // A copy, since a listener may remove listeners, itself among them.
      const Entry entry = entries_[i];
      try {
        if (entry.listener) entry.listener(args...);
        else detail::RunPersistentCall(source, entry.call);
      } catch (const std::exception& error) {
        detail::ReportListenerFailure(source, error.what());
      } catch (...) {
        detail::ReportListenerFailure(source, "unknown exception");
      }
    }
  }

 private:
  struct Entry {
    Listener listener;
    PersistentCall call;
  };

  std::vector<Entry> entries_;
};

}  // namespace engine
