/*
 * Checks event and parameter names, keeps the latest accepted events in memory and, with a data
 * directory, appends them to a file as JSON lines. Both LogEvent overloads go through Take, which
 * validates the names and then, under mutex_, either counts a refusal or records the event. A
 * dependency check travels through lane_, which holds it for its latency and then delivers the
 * scripted answer to the callback. Collection starts switched off, so events are refused until
 * SetCollectionEnabled(true).
 */
#include "sdk/analytics_client.h"

#include <nlohmann/json.hpp>

#include "engine/debug_log.h"

namespace sdk {

namespace {

// Plain ranges rather than std::isalpha: the result does not depend on the locale, and a negative
// char, such as a byte of a UTF-8 sequence, is simply not a letter.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

const char* ServiceStatusName(ServiceStatus status) {
  switch (status) {
    case ServiceStatus::Available: return "Available";
    case ServiceStatus::Missing: return "Missing";
    case ServiceStatus::Disabled: return "Disabled";
    case ServiceStatus::NeedsUpdate: return "NeedsUpdate";
    case ServiceStatus::Updating: return "Updating";
    case ServiceStatus::NotPermitted: return "NotPermitted";
    case ServiceStatus::Damaged: return "Damaged";
    case ServiceStatus::OtherwiseUnavailable: return "OtherwiseUnavailable";
  }
  return "OtherwiseUnavailable";
}

AnalyticsClient::AnalyticsClient(engine::World& world) : world_(world), lane_(world, "Analytics service") {}

AnalyticsClient::~AnalyticsClient() = default;

void AnalyticsClient::SetDependencyAnswer(ServiceStatus status) {
  std::lock_guard lock(mutex_);
  answer_ = status;
}

void AnalyticsClient::SetLatency(Latency latency) {
  std::lock_guard lock(mutex_);
  latency_ = latency;
}

void AnalyticsClient::SetDelivery(Delivery delivery) { lane_.SetDelivery(delivery); }

void AnalyticsClient::CheckDependencies(std::function<void(ServiceStatus)> done) {
  Latency latency;
  {
    std::lock_guard lock(mutex_);
    ++checks_;
    latency = latency_;
  }
  lane_.Schedule(latency, [this, done = std::move(done)] {
    ServiceStatus answer;
    {
      std::lock_guard lock(mutex_);
      // Read when the work comes due, so an answer scripted while the check is in flight still
      // counts. The latency, by contrast, was fixed at the call.
      answer = answer_;
    }
    // mutex_ is free again here: with caller-thread delivery the callback runs inside Deliver and
    // may call this client back.
    if (done) lane_.Deliver([done, answer] { done(answer); });
  });
}

void AnalyticsClient::SetCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  collecting_ = enabled;
}

bool AnalyticsClient::CollectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collecting_;
}

// The null pointer keeps "no parameters" apart from an empty list, which is written to the file as
// an empty object.
LogResult AnalyticsClient::LogEvent(std::string_view name) { return Take(name, nullptr); }

LogResult AnalyticsClient::LogEvent(std::string_view name, const EventParameters& parameters) {
  return Take(name, &parameters);
}

std::string AnalyticsClient::NameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (!IsAsciiLetter(name.front())) return "the name does not start with a letter";
  for (char c : name)
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_')
      return "the name holds characters other than letters, digits and underscores";
  // Checked last: with only ASCII left, bytes and characters are the same count.
  if (name.size() > kMaxNameLength) return "the name is longer than 40 characters";
  return {};
}

LogResult AnalyticsClient::Take(std::string_view name, const EventParameters* parameters) {
  std::string problem = NameProblem(name);
  // Parameter names follow the same rules as event names, and the first bad one ends the search.
  // Values are not checked.
  if (parameters && problem.empty()) {
    for (const auto& [key, value] : *parameters) {
      if (std::string keyProblem = NameProblem(key); !keyProblem.empty()) {
        problem = "a parameter name is refused: " + keyProblem;
        break;
      }
    }
  }
  std::lock_guard lock(mutex_);
  // A name problem takes precedence, so it is reported even while collection is off.
  if (problem.empty() && !collecting_) problem = "collection is switched off";
  if (!problem.empty()) {
    ++refused_;
    return {false, problem};
  }
  LoggedEvent event{std::string(name), parameters ? *parameters : EventParameters{}, parameters != nullptr,
                    world_.Time().frameCount, world_.Time().unscaledTime};
  // Must come before the push below, which moves the strings out of event.
  Append(event);
  if (accepted_.size() == kKeptEvents) accepted_.pop_front();
  accepted_.push_back(std::move(event));
  return {true, {}};
}

void AnalyticsClient::Append(const LoggedEvent& event) {
  // One failed open sets fileFailed_ for good, so the error is logged once and the file is not
  // tried again.
  if (world_.DataDirectory().empty() || fileFailed_) return;
  if (!file_.is_open()) {
    file_.open(EventFile(), std::ios::app);
    if (!file_) {
      fileFailed_ = true;
      engine::DebugLog::Error("Analytics service: cannot append to " + EventFile().string() +
                              "; events are kept in memory only");
      return;
    }
  }
  nlohmann::json line = {{"name", event.name}, {"frame", event.frame}, {"realTime", event.realTime}};
  if (event.withParameters) {
    nlohmann::json parameters = nlohmann::json::object();
    // A repeated key keeps its last value in the file, while the copy in memory keeps both pairs.
    for (const auto& [key, value] : event.parameters) parameters[key] = value;
    line["parameters"] = std::move(parameters);
  }
  // Parameter values are the game's text and may hold any bytes; the file stays valid.
  file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  file_.flush();
}

std::vector<LoggedEvent> AnalyticsClient::Accepted() const {
  std::lock_guard lock(mutex_);
  return {accepted_.begin(), accepted_.end()};
}

size_t AnalyticsClient::RefusedCount() const {
  std::lock_guard lock(mutex_);
  return refused_;
}

size_t AnalyticsClient::DependencyChecks() const {
  std::lock_guard lock(mutex_);
  return checks_;
}

std::filesystem::path AnalyticsClient::EventFile() const { return world_.DataDirectory() / kEventFileName; }

}  // namespace sdk
