#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/ref.h"

namespace engine {

class Component;
class SceneObject;

// What a message by name may carry: nothing, an int, a float, a string or an object
// (animation events and UI click lists bind one of these).
using MessageArg = std::variant<std::monostate, int, float, std::string, Ref<SceneObject>>;

using MessageHandler = std::function<void(Component&, const MessageArg&)>;

struct MessageEntry {
  std::string name;
  MessageHandler handler;
};

namespace detail {
template <class Arg>
Arg ConvertMessageArg(const MessageArg& arg);
}  // namespace detail

// Binds a member function of a component class to a message name. Supported
// signatures: no argument, or one int, float, string or object argument. A message
// without an argument passes the parameter's empty value.
template <class C>
MessageEntry Message(std::string name, void (C::*method)()) {
  return {std::move(name), [method](Component& c, const MessageArg&) { (static_cast<C&>(c).*method)(); }};
}

template <class C, class Arg>
MessageEntry Message(std::string name, void (C::*method)(Arg)) {
  using Plain = std::remove_cvref_t<Arg>;
  return {std::move(name), [method](Component& c, const MessageArg& arg) {
            (static_cast<C&>(c).*method)(detail::ConvertMessageArg<Plain>(arg));
          }};
}

// The methods of a component class that can be reached by name. A class's table
// extends its base class's table, so inherited methods answer too.
class MessageTable {
 public:
  MessageTable() = default;
  MessageTable(const MessageTable* base, std::initializer_list<MessageEntry> entries);

  const MessageHandler* Find(std::string_view name) const;

 private:
  const MessageTable* base_ = nullptr;
  std::unordered_map<std::string, MessageHandler> handlers_;
};

// Thrown (and caught at the hook boundary) when a message's argument cannot become
// the parameter its method takes.
class MessageArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
template <class Arg>
Arg ConvertMessageArg(const MessageArg& arg) {
  if (std::holds_alternative<std::monostate>(arg)) return Arg{};
  if constexpr (std::is_same_v<Arg, int>) {
    if (auto* v = std::get_if<int>(&arg)) return *v;
    if (auto* v = std::get_if<float>(&arg)) return static_cast<int>(*v);
  } else if constexpr (std::is_same_v<Arg, float>) {
    if (auto* v = std::get_if<float>(&arg)) return *v;
    if (auto* v = std::get_if<int>(&arg)) return static_cast<float>(*v);
  } else if constexpr (std::is_same_v<Arg, std::string>) {
    if (auto* v = std::get_if<std::string>(&arg)) return *v;
  } else if constexpr (std::is_same_v<Arg, Ref<SceneObject>>) {
    if (auto* v = std::get_if<Ref<SceneObject>>(&arg)) return *v;
  } else if constexpr (std::is_same_v<Arg, bool>) {
    if (auto* v = std::get_if<int>(&arg)) return *v != 0;
  } else {
    static_assert(sizeof(Arg) == 0, "message methods take no argument or one int, float, string or object");
  }
  throw MessageArgumentError("the message's argument does not fit the method");
}
}  // namespace detail

}  // namespace engine
