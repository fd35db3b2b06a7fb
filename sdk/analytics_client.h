#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/world.h"
#include "sdk/delivery.h"

namespace sdk {

// What the dependency check can answer. Only Available lets the service run; the
// last one is what a caller assumes before it has asked.
enum class ServiceStatus {
  Available,
  Missing,
  Disabled,
  NeedsUpdate,
  Updating,
  NotPermitted,
  Damaged,
  OtherwiseUnavailable,
};

const char* ServiceStatusName(ServiceStatus status);

using EventParameters = std::vector<std::pair<std::string, std::string>>;

// One event the service took.
struct LoggedEvent {
  std::string name;
  EventParameters parameters;
  bool withParameters = false;
  int64_t frame = 0;
  double realTime = 0.0;
};

// The answer to a logged event: taken, or refused and why.
struct LogResult {
  bool accepted = false;
  std::string problem;
};

// Stand-in of the analytics client: one per world (the game has one process). A test
// scripts the dependency answer, its latency and its thread; the client refuses the
// names a real analytics service refuses and keeps what it takes. With a data
// directory, every accepted event is also appended to events.jsonl there.
class AnalyticsClient : public engine::WorldModule {
 public:
  static constexpr size_t kMaxNameLength = 40;
  static constexpr const char* kLoginEvent = "login";
  static constexpr const char* kEventFileName = "events.jsonl";

  explicit AnalyticsClient(engine::World& world);
  ~AnalyticsClient() override;

  // Scripting.
  void SetDependencyAnswer(ServiceStatus status);
  void SetLatency(Latency latency);
  void SetDelivery(Delivery delivery);
  void SetFrameWaitsForWorker(bool wait) { lane_.SetFrameWaitsForWorker(wait); }

  // The service. The dependency answer arrives on the scripted thread.
  void CheckDependencies(std::function<void(ServiceStatus)> done);
  void SetCollectionEnabled(bool enabled);
  bool CollectionEnabled() const;
  LogResult LogEvent(std::string_view name);
  LogResult LogEvent(std::string_view name, const EventParameters& parameters);

  // Why the service would refuse this event or parameter name; empty when it would not.
  static std::string NameProblem(std::string_view name);

  // What happened, for tests and tools: the latest kKeptEvents accepted (every one is in
  // the event file), the counts since the start.
  static constexpr size_t kKeptEvents = 4096;
  std::vector<LoggedEvent> Accepted() const;
  size_t RefusedCount() const;
  size_t DependencyChecks() const;
  std::filesystem::path EventFile() const;

 private:
  LogResult Take(std::string_view name, const EventParameters* parameters);
  void Append(const LoggedEvent& event);

  engine::World& world_;
  mutable std::mutex mutex_;
  ServiceStatus answer_ = ServiceStatus::Available;
  Latency latency_{};
  bool collecting_ = false;
  size_t checks_ = 0;
  size_t refused_ = 0;
  std::deque<LoggedEvent> accepted_;
  std::ofstream file_;
  bool fileFailed_ = false;
  // Last, so its worker thread is stopped before anything it could touch goes away.
  CallbackLane lane_;
};

}  // namespace sdk
