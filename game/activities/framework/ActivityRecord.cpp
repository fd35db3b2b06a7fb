/*
 * Wraps plain callbacks as message entries: the receiving component is ignored, and UiPick
 * converts the message argument to an int while UiHandler drops it.
 */
#include "game/activities/framework/ActivityRecord.h"

engine::MessageEntry UiHandler(std::string name, std::function<void()> handler) {
  return {std::move(name), [handler = std::move(handler)](engine::Component&, const engine::MessageArg&) { handler(); }};
}

engine::MessageEntry UiPick(std::string name, std::function<void(int)> handler) {
  return {std::move(name), [handler = std::move(handler)](engine::Component&, const engine::MessageArg& arg) {
            handler(engine::detail::ConvertMessageArg<int>(arg));
          }};
}
