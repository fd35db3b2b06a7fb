#pragma once

#include <memory>

#include "game/services/remoteconfig/RemoteConfigValues.h"
#include "sdk/remote_value.h"

// The handle the game passes around: a live view of the service's activated values,
// so a component holding it reads what a later live update activated. It keeps the
// values alive on its own, so holding it past the service's end is harmless.
class RemoteConfigHandle final : public RemoteConfigValues {
 public:
  explicit RemoteConfigHandle(std::shared_ptr<const sdk::RemoteValueStore> values) : values_(std::move(values)) {}

  std::vector<std::string> Keys() const override { return values_->Keys(); }
  std::optional<long long> GetInt(std::string_view key) const override { return values_->Value(key).AsInteger(); }
  std::optional<bool> GetBool(std::string_view key) const override { return values_->Value(key).AsBoolean(); }
  std::optional<std::string> GetString(std::string_view key) const override { return values_->Value(key).AsString(); }

 private:
  std::shared_ptr<const sdk::RemoteValueStore> values_;
};
