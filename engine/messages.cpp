/*
 * Looks a message up by name, trying a class's own table first and then each base table in turn,
 * so a derived entry hides an inherited one.
 */
#include "engine/messages.h"

namespace engine {

MessageTable::MessageTable(const MessageTable* base, std::initializer_list<MessageEntry> entries) : base_(base) {
  // When a name is listed twice, the later entry replaces the earlier.
  for (const auto& entry : entries) handlers_[entry.name] = entry.handler;
}

const MessageHandler* MessageTable::Find(std::string_view name) const {
  for (const MessageTable* table = this; table; table = table->base_) {
    auto found = table->handlers_.find(std::string(name));
    if (found != table->handlers_.end()) return &found->second;
  }
  return nullptr;
}

}  // namespace engine
