/*
 * Reads remote text as integers or switches at the moment a caller asks, and guards the map that
 * such text is served from. The As methods pass stored text to the strict Parse functions, and
 * both missing and unreadable text come back as nullopt. Store readers copy out under the mutex,
 * so what they return stays valid after Replace puts in another map.
 */
#include "sdk/remote_value.h"

#include <charconv>

namespace sdk {

std::optional<long long> RemoteValue::ParseInteger(std::string_view text) {
  // from_chars alone would take "12abc" as 12 and a lone "-"; both are refused here.
  const size_t digitsFrom = !text.empty() && text.front() == '-' ? 1 : 0;
  if (text.size() == digitsFrom) return std::nullopt;
  for (size_t i = digitsFrom; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A digits-only text can still be too large: "9223372036854775808" passes the loop, but
  // from_chars reports it out of range and the value reads as missing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> RemoteValue::ParseBoolean(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

std::optional<long long> RemoteValue::AsInteger() const {
  if (!text_) return std::nullopt;
  return ParseInteger(*text_);
}

std::optional<bool> RemoteValue::AsBoolean() const {
  if (!text_) return std::nullopt;
  return ParseBoolean(*text_);
}

std::vector<std::string> RemoteValueStore::Keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

RemoteValue RemoteValueStore::Value(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto found = values_.find(key);
  // An unknown key gives a value whose Exists() is false, while a key stored with empty text still
  // exists.
  if (found == values_.end()) return RemoteValue();
  return RemoteValue(found->second);
}

bool RemoteValueStore::Contains(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

RemoteValueMap RemoteValueStore::Snapshot() const {
  std::lock_guard lock(mutex_);
  return values_;
}

void RemoteValueStore::Replace(RemoteValueMap values) {
  std::lock_guard lock(mutex_);
  // The old map leaves in the by-value parameter, which outlives the lock, so readers don't wait
  // while it is freed.
  values_.swap(values);
}

}  // namespace sdk
