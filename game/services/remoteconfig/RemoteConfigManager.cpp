/*
 * Brings up the remote configuration and announces it through two static subscriber lists. Once
 * the analytics service comes up, a fetch runs, then an activation, and the loaded event carries a
 * handle to the values, or null when there are none to offer. When a completed fetch or its
 * activation yields nothing fresh, an earlier run's values are offered if there are any, and a
 * delayed retry starts. After the first success a listener activates live updates and raises the
 * updated event. The client's answers pass through OnMainLoop, so the handlers share their state
 * without a lock.
 */
#include "game/services/remoteconfig/RemoteConfigManager.h"

#include <exception>
#include <string>

#include "engine/debug_log.h"
#include "engine/singleton.h"
#include "engine/settings_store.h"
#include "engine/world.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/remoteconfig/RemoteConfigHandle.h"

std::vector<RemoteConfigManager::ConfigCallback> RemoteConfigManager::FirebaseRemoteConfigLoadedEvent;
std::vector<RemoteConfigManager::ConfigCallback> RemoteConfigManager::FirebaseRemoteConfigUpdatedEvent;
engine::Ref<RemoteConfigManager> RemoteConfigManager::live_;

using engine::DebugLog;

void RemoteConfigManager::ResetForLaunch() {
  FirebaseRemoteConfigLoadedEvent.clear();
  FirebaseRemoteConfigUpdatedEvent.clear();
  live_.Reset();
}

// Wraps work so that the client may call it from any thread. The world is read here, while the
// wrapper is built; the calling thread only copies the arguments and posts. The weak handle is
// checked on the main loop, so an answer that arrives after the manager is gone does nothing.
template <class... Args, class Work>
std::function<void(Args...)> RemoteConfigManager::OnMainLoop(Work work) {
  engine::Ref<RemoteConfigManager> self(this);
  engine::MainLoopDispatcher* mainLoop = &GetWorld().Dispatcher();
  return [self, mainLoop, work](Args... args) {
    mainLoop->Post([self, work, args...] {
      if (RemoteConfigManager* manager = self.Get()) work(*manager, args...);
    });
  };
}

void RemoteConfigManager::Wake() { engine::ClaimSingleton(live_, *this, true); }

void RemoteConfigManager::Start() {
  // A duplicate that gave way must not subscribe, or it would start a second fetch.
  if (live_.Get() != this) return;
  engine::Ref<RemoteConfigManager> self(this);
  // AnalyticsManager calls this list a single time, so the subscription has to be in place before
  // the service comes up.
  AnalyticsManager::OnFirebaseInitialized.push_back([self] {
    if (RemoteConfigManager* manager = self.Get()) manager->InitializeRemoteConfig();
  });
}

void RemoteConfigManager::OnDestroyed() {
  // The listener exists only after a successful load; a manager destroyed before that has nothing
  // to remove.
  if (listener_) Client().RemoveUpdateListener(*listener_);
  listener_.reset();
}

sdk::RemoteConfigClient& RemoteConfigManager::Client() const {
  return GetWorld().Module<sdk::RemoteConfigClient>();
}

void RemoteConfigManager::Log(std::string_view text) const {
  if (enableRemoteConfigLogs) DebugLog::Info(text);
}

// The handle may be null, meaning that no configuration is available, so a subscriber must test it
// before reading.
void RemoteConfigManager::Raise(const std::vector<ConfigCallback>& event, const ConfigHandle& handle,
                                const char* eventName) {
  // A copy, since a subscriber may subscribe another; one that throws must not keep
  // the configuration from the rest.
  const auto subscribers = event;
  for (const auto& subscriber : subscribers) {
    if (!subscriber) continue;
    try {
      subscriber(handle);
    } catch (const std::exception& error) {
      DebugLog::Error(std::string("Remote Config: a subscriber of ") + eventName + " failed: " + error.what());
    } catch (...) {
      DebugLog::Error(std::string("Remote Config: a subscriber of ") + eventName + " failed");
    }
  }
}

void RemoteConfigManager::RaiseLoaded(const ConfigHandle& handle) {
  Raise(FirebaseRemoteConfigLoadedEvent, handle, "FirebaseRemoteConfigLoadedEvent");
}

void RemoteConfigManager::InitializeRemoteConfig() {
  // The retry waits for the fetch to end, so only a stray second call lands here.
  if (fetching_) return;
  Log("Remote Config: Initializing Remote Config...");
  Log("Remote Config: Fetching data...");
  // Stays set until OnFetchCompleted runs on the main loop.
  fetching_ = true;
  Client().Fetch(0.0, OnMainLoop<sdk::TaskResult>(
                          [](RemoteConfigManager& manager, const sdk::TaskResult& result) {
                            manager.OnFetchCompleted(result);
                          }));
}

void RemoteConfigManager::OnFetchCompleted(const sdk::TaskResult& result) {
  // Cleared before the outcome is looked at; left set, it would make InitializeRemoteConfig turn
  // every later retry away.
  fetching_ = false;
  switch (result.state) {
    case sdk::TaskState::Cancelled:
      RaiseLoaded(nullptr);
      DebugLog::Error("Remote Config: Retrieval hasn't finished.");
      return;
    case sdk::TaskState::Faulted:
      RaiseLoaded(nullptr);
      DebugLog::Error("Remote Config: Fetch task faulted - " + result.fault);
      return;
    case sdk::TaskState::Completed:
      break;
  }
  // Made once and reused, since the handle is a live view of the activated values. It must exist
  // before NotFreshlyLoaded, which may hand it out.
  if (!_remoteConfig) _remoteConfig = std::make_shared<RemoteConfigHandle>(Client().ActivatedValues());
  sdk::FetchInfo info;
  try {
    info = Client().Info();
  } catch (const std::exception& error) {
    RaiseLoaded(nullptr);
    DebugLog::Error(std::string("Remote Config: Error accessing ConfigInfo - ") + error.what());
    return;
  }
  // A completed task says only that the fetch ended; this status says whether it brought data.
  if (info.lastFetchStatus != sdk::FetchStatus::Success) {
    NotFreshlyLoaded();
    return;
  }
  // The fetch info is captured by value because the activation answers later, when this local is
  // gone.
  Client().Activate(OnMainLoop<sdk::TaskResult, bool>(
      [info](RemoteConfigManager& manager, const sdk::TaskResult& activated, bool) {
        manager.OnLoadActivated(activated, info);
      }));
}

void RemoteConfigManager::OnLoadActivated(const sdk::TaskResult& result, const sdk::FetchInfo& info) {
  if (result.state != sdk::TaskState::Completed) {
    // Nothing new was activated, so this is no loaded configuration: what an earlier
    // run activated (if anything) is all there is, and the retry keeps trying.
    DebugLog::Error("Remote Config: Activation failed - " +
                    (result.fault.empty() ? std::string("the task did not complete") : result.fault));
    NotFreshlyLoaded();
    return;
  }
  Log("Remote Config: Remote data loaded and ready for use. Last fetch time " + sdk::FormatFetchTime(info.lastFetchTime) +
      ".");
  // Remembers across launches that values were once activated; NotFreshlyLoaded reads it to choose
  // between the handle and null.
  GetWorld().Settings().SetInt(FirebaseRemoteConfigPref, 1);
  RaiseLoaded(_remoteConfig);
  // Keeps a repeated load from adding a second listener, which would activate and announce each
  // update twice.
  if (!listener_) {
    listener_ = Client().AddUpdateListener(OnMainLoop<sdk::LiveUpdate>(
        [](RemoteConfigManager& manager, const sdk::LiveUpdate& update) { manager.OnLiveUpdate(update); }));
  }
}

// Subscribers hear of each unsuccessful attempt, so the loaded event can come several times: on a
// first launch without data it brings null, and after a retry that succeeds, the handle.
void RemoteConfigManager::NotFreshlyLoaded() {
  if (GetWorld().Settings().GetInt(FirebaseRemoteConfigPref, 0) == 1) {
    Log("Remote Config: Data loaded from previous state...");
    RaiseLoaded(_remoteConfig);
  } else {
    Log("Remote Config: Data not loaded or not available yet...");
    RaiseLoaded(nullptr);
  }
  // A finished retry leaves its old id in retry_, so the id alone does not show that one is
  // pending. Both tests together allow one waiting retry at a time and still let the next follow.
  if (!retry_ || !IsRoutineRunning(retry_)) retry_ = StartRoutine(RetryRoutine());
}

engine::Routine RemoteConfigManager::RetryRoutine() {
  // Real time: a paused game still wants its configuration.
  co_await engine::RealSeconds(kRetryRealSeconds);
  // One attempt per routine; another is scheduled only if this one ends in NotFreshlyLoaded again.
  InitializeRemoteConfig();
}

void RemoteConfigManager::OnLiveUpdate(const sdk::LiveUpdate& update) {
  // An error leaves the listener and the current values in place.
  if (update.error != sdk::UpdateError::None) {
    Log(std::string("Remote Config: Error occurred while listening: ") + sdk::UpdateErrorName(update.error));
    return;
  }
  std::string keys;
  // Joins the keys for the log: "a" and "b" become "a, b".
  for (const std::string& key : update.changedKeys) keys += (keys.empty() ? "" : ", ") + key;
  Log("Remote Config: Updated keys: " + keys);
  // The update only names the changed keys; the handle shows their new values after this
  // activation.
  Client().Activate(OnMainLoop<sdk::TaskResult, bool>(
      [](RemoteConfigManager& manager, const sdk::TaskResult& activated, bool) {
        manager.OnUpdateActivated(activated);
      }));
}

void RemoteConfigManager::OnUpdateActivated(const sdk::TaskResult& result) {
  // Unlike a failed load, this raises no event and starts no retry: the game goes on with the
  // values it has.
  if (result.state != sdk::TaskState::Completed) {
    DebugLog::Error("Remote Config: Activation failed - " +
                    (result.fault.empty() ? std::string("the task did not complete") : result.fault));
    return;
  }
  Log("Remote Config: Remote data updated and ready for use...");
  GetWorld().Settings().SetInt(FirebaseRemoteConfigPref, 1);
  // The handle is set by now, because the listener is added only after OnFetchCompleted has made
  // it.
  Raise(FirebaseRemoteConfigUpdatedEvent, _remoteConfig, "FirebaseRemoteConfigUpdatedEvent");
}
