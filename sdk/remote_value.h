#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// Remote values travel as text; they become numbers or switches only when read.
using RemoteValueMap = std::map<std::string, std::string, std::less<>>;

// One remote value, read strictly: text that is not exactly an integer or a switch
// reads as missing rather than as a guess, so the game keeps its own default.
class RemoteValue {
 public:
  RemoteValue() = default;
  explicit RemoteValue(std::string text) : text_(std::move(text)) {}

  bool Exists() const { return text_.has_value(); }
  // An optional "-" and decimal digits, nothing else, within 64 bits.
  std::optional<long long> AsInteger() const;
  // "true", "false", "1" or "0", exactly.
  std::optional<bool> AsBoolean() const;
  std::optional<std::string> AsString() const { return text_; }

  static std::optional<long long> ParseInteger(std::string_view text);
  static std::optional<bool> ParseBoolean(std::string_view text);

 private:
  std::optional<std::string> text_;
};

// The values a configuration currently holds. The service swaps them on activation
// from whatever thread that happens on while the game reads them on the main loop.
class RemoteValueStore {
 public:
  std::vector<std::string> Keys() const;
  RemoteValue Value(std::string_view key) const;
  bool Contains(std::string_view key) const;
  RemoteValueMap Snapshot() const;
  void Replace(RemoteValueMap values);

 private:
  mutable std::mutex mutex_;
  RemoteValueMap values_;
};

}  // namespace sdk
