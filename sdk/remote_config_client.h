#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world.h"
#include "sdk/delivery.h"
#include "sdk/remote_value.h"

namespace sdk {

// How an asynchronous task of the service ended.
enum class TaskState { Completed, Faulted, Cancelled };

struct TaskResult {
  TaskState state = TaskState::Completed;
  std::string fault;  // the failure's message when faulted
};

// What the last fetch found out, as the fetch information reports it.
enum class FetchStatus { NeverFetched, Success, Failure, Pending };
const char* FetchStatusName(FetchStatus status);

struct FetchInfo {
  FetchStatus lastFetchStatus = FetchStatus::NeverFetched;
  std::optional<std::chrono::system_clock::time_point> lastFetchTime;  // of the last fetch that succeeded
};

// "2024-05-01 12:00:00 UTC", or "never".
std::string FormatFetchTime(const std::optional<std::chrono::system_clock::time_point>& time);

// Thrown by the service's own calls when they fail.
class ServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How the next fetch a test asks for will end.
enum class FetchOutcome {
  Success,  // completes; the server's values become the fetched values
  Failure,  // completes, but the fetch information says it failed (no network, throttled)
  Pending,  // completes while the information still says a fetch is under way
  Fault,    // the task faults with a message
  Cancel,   // the task is cancelled before it finishes
};

// What a live-update listener hears: either the keys that changed on the server
// (already fetched, waiting to be activated) or why listening failed.
enum class UpdateError { None, ConnectionLost, ServerError, MessageInvalid, NotAuthorized };
const char* UpdateErrorName(UpdateError error);

struct LiveUpdate {
  UpdateError error = UpdateError::None;
  std::vector<std::string> changedKeys;
};

using UpdateListener = std::function<void(const LiveUpdate&)>;
using ListenerId = uint64_t;

// Stand-in of the remote-configuration client: the one shared configuration of the
// game (one per world). Fetched values are kept apart from activated ones; the game
// sees only activated values, and those survive a restart in remote-config-cache.json
// in the data directory. A fetch takes the server's values from remote-config.json in
// the data directory when that file exists, else the ones a test sets or pushes.
class RemoteConfigClient : public engine::WorldModule {
 public:
  static constexpr const char* kServerFileName = "remote-config.json";
  static constexpr const char* kCacheFileName = "remote-config-cache.json";

  explicit RemoteConfigClient(engine::World& world);
  ~RemoteConfigClient() override;

  // Scripting: the server and how the calls end.
  void SetServerValues(RemoteValueMap values);
  // Outcomes are used in order, one per fetch; once the queue is empty every fetch
  // ends with the standing outcome (Success unless set).
  void QueueFetchOutcome(FetchOutcome outcome, std::string fault = {});
  void SetStandingFetchOutcome(FetchOutcome outcome, std::string fault = {});
  void QueueActivationFault(std::string message);
  // While set, reading the fetch information throws this message.
  void SetFetchInfoFault(std::string message);
  void SetFetchLatency(Latency latency);
  void SetActivationLatency(Latency latency);
  void SetDelivery(Delivery delivery);
  void SetFrameWaitsForWorker(bool wait) { lane_.SetFrameWaitsForWorker(wait); }

  // Any thread: the server changes some values. When that changed anything, the
  // service fetches them at once and tells every listener which keys now differ from
  // the activated values.
  void PushServerUpdate(const RemoteValueMap& changes);
  // Any thread: listening breaks; every listener hears the error.
  void PushUpdateError(UpdateError error);

  // The service. Asynchronous answers arrive on the scripted thread.
  void Fetch(double cacheExpirySeconds, std::function<void(const TaskResult&)> done);
  FetchInfo Info() const;
  void Activate(std::function<void(const TaskResult&, bool changed)> done);
  ListenerId AddUpdateListener(UpdateListener listener);
  void RemoveUpdateListener(ListenerId id);
  std::vector<std::string> Keys() const;
  RemoteValue Value(std::string_view key) const;
  // The live activated values, for handles that may outlive this client.
  std::shared_ptr<const RemoteValueStore> ActivatedValues() const { return activated_; }

  // What happened, for tests and tools.
  size_t FetchCount() const;
  size_t ActivationCount() const;
  size_t ListenerCount() const;
  std::optional<RemoteValueMap> FetchedValues() const;

 private:
  struct Scripted {
    FetchOutcome outcome;
    std::string fault;
  };

  void CompleteFetch(const Scripted& script, double cacheExpirySeconds, std::function<void(const TaskResult&)> done);
  void CompleteActivation(std::function<void(const TaskResult&, bool)> done);
  // The server's values; nothing when its file is malformed.
  std::optional<RemoteValueMap> ReadServerLocked() const;
  void LoadCache();
  void SaveCacheLocked() const;
  std::filesystem::path DataFile(const char* name) const;
  void Tell(const LiveUpdate& update);

  engine::World& world_;
  mutable std::mutex mutex_;
  RemoteValueMap server_;
  std::optional<RemoteValueMap> fetched_;
  std::shared_ptr<RemoteValueStore> activated_ = std::make_shared<RemoteValueStore>();
  FetchInfo info_;
  std::optional<double> lastSuccessRealTime_;
  std::deque<Scripted> fetchScript_;
  Scripted standing_{FetchOutcome::Success, {}};
  std::deque<std::string> activationFaults_;
  std::string infoFault_;
  Latency fetchLatency_{1, 0.25};
  Latency activationLatency_{};
  std::map<ListenerId, UpdateListener> listeners_;
  ListenerId nextListener_ = 0;
  size_t fetches_ = 0;
  size_t activations_ = 0;
  // Last, so its worker thread is stopped before anything it could touch goes away.
  CallbackLane lane_;
};

}  // namespace sdk
