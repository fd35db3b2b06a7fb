#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "game/services/remoteconfig/RemoteConfigValues.h"
#include "sdk/remote_config_client.h"

// Fetches the remote configuration once the analytics service is up, activates it,
// listens for live updates and hands the configuration to its consumers. It remembers
// whether a configuration was ever activated on this device, retries every 60 s of
// real time while no fresh fetch succeeds, and survives every scene load.
class RemoteConfigManager : public engine::Component {
 public:
  using ConfigHandle = std::shared_ptr<RemoteConfigValues>;
  using ConfigCallback = std::function<void(const ConfigHandle&)>;

  static constexpr const char* FirebaseRemoteConfigPref = "FirebaseRemoteConfig";
  static constexpr double kRetryRealSeconds = 60.0;

  // Called with the configuration when it is available and with none when it is not;
  // it can fire more than once (once per retry).
  static std::vector<ConfigCallback> FirebaseRemoteConfigLoadedEvent;
  // Called after a live update has been activated.
  static std::vector<ConfigCallback> FirebaseRemoteConfigUpdatedEvent;

  // Scene data: debug lines are written only when set; error lines always are.
  bool enableRemoteConfigLogs = true;

  // Subscribed to AnalyticsManager::OnFirebaseInitialized; run again by the retry.
  void InitializeRemoteConfig();

  // Back to the state of a fresh launch (tests start every case from it).
  static void ResetForLaunch();

 protected:
  void Wake() override;
  void Start() override;
  void OnDestroyed() override;

 private:
  void OnFetchCompleted(const sdk::TaskResult& result);
  void OnLoadActivated(const sdk::TaskResult& result, const sdk::FetchInfo& info);
  void NotFreshlyLoaded();
  void OnLiveUpdate(const sdk::LiveUpdate& update);
  void OnUpdateActivated(const sdk::TaskResult& result);
  engine::Routine RetryRoutine();
  void Log(std::string_view text) const;
  sdk::RemoteConfigClient& Client() const;
  // Wraps a service callback so that, whatever thread calls it, its work runs on the
  // main loop and only while this component lives.
  template <class... Args, class Work>
  std::function<void(Args...)> OnMainLoop(Work work);
  static void Raise(const std::vector<ConfigCallback>& event, const ConfigHandle& handle, const char* eventName);
  static void RaiseLoaded(const ConfigHandle& handle);

  ConfigHandle _remoteConfig;
  std::optional<sdk::ListenerId> listener_;
  engine::RoutineId retry_ = 0;
  bool fetching_ = false;

  static engine::Ref<RemoteConfigManager> live_;
};
