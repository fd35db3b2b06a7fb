#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"

// The game's one door to the analytics service. Events are reported by name from
// anywhere; until the service is up they are dropped without a trace.
class AnalyticsManager : public engine::Component {
 public:
  enum class AnalyticsEnvironment { Development = 0, Release = 1 };
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  // Where accepted events go once the service is up; the service module plugs in here.
  using EventSink = std::function<void(const std::string& name, const Parameters* parameters)>;

  static void TriggerFirebaseEvent(std::string_view eventName);
  static void TriggerFirebaseEvent(std::string_view eventName, const Parameters& parameters);

  static bool FirebaseInitialized;
  static std::vector<std::function<void()>> OnFirebaseInitialized;

  static void SetEventSink(EventSink sink);
  // Every name the game reports, service up or not, as the game called it: the
  // headless timeline and the tests read the game's calls here.
  static std::vector<std::function<void(const std::string&)>> callObservers;
  // Back to the state of a fresh launch (tests start every case from it).
  static void ResetForLaunch();

 private:
  static void Report(std::string_view eventName, const Parameters* parameters);
  static EventSink sink_;
};
