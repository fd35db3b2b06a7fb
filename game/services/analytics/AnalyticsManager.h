#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "sdk/analytics_client.h"

// The game's one door to the analytics service. It brings the service up once at
// launch and then takes named events from anywhere; until the service is up they are
// dropped without a trace. It lives on the services scene and survives every load.
class AnalyticsManager : public engine::Component {
 public:
  enum class AnalyticsEnvironment { Development = 0, Release = 1 };
  using Parameters = sdk::EventParameters;

  // Scene data: Release sends events to the service; Development only logs them.
  AnalyticsEnvironment analyticsEnvironment = AnalyticsEnvironment::Development;
  // What the service answered at start-up; nothing counts but Available.
  sdk::ServiceStatus _dependencyStatus = sdk::ServiceStatus::OtherwiseUnavailable;

  static void TriggerFirebaseEvent(std::string_view eventName);
  static void TriggerFirebaseEvent(std::string_view eventName, const Parameters& parameters);

  static bool FirebaseInitialized;
  // Called once, when the service comes up, before FirebaseInitialized turns true.
  static std::vector<std::function<void()>> OnFirebaseInitialized;
  static bool _canTriggerFirebaseEvent;

  // Every name the game reports, service up or not, as the game called it: the
  // headless timeline and the tests read the game's calls here.
  static std::vector<std::function<void(const std::string&)>> callObservers;
  // Back to the state of a fresh launch (tests start every case from it).
  static void ResetForLaunch();

  static constexpr size_t kMaxEventNameLength = sdk::AnalyticsClient::kMaxNameLength;

 protected:
  void Wake() override;
  void Start() override;

 private:
  engine::Routine AssignDelay();
  void OnDependenciesChecked(sdk::ServiceStatus status);
  void InitializeFirebase();
  static void Report(std::string_view eventName, const Parameters* parameters);

  // The copy that came first; a second one, from a reloaded scene, gives way to it.
  static engine::Ref<AnalyticsManager> live_;
};
