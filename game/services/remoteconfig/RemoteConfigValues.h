#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's view of a loaded remote configuration: its keys, and a key's value read
// as an integer, a boolean or a string. A value that is missing or does not parse as
// the asked type reads as nothing, and the caller keeps its own default.
class RemoteConfigValues {
 public:
  virtual ~RemoteConfigValues() = default;
  virtual std::vector<std::string> Keys() const = 0;
  virtual std::optional<long long> GetInt(std::string_view key) const = 0;
  virtual std::optional<bool> GetBool(std::string_view key) const = 0;
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
};
