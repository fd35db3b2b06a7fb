#include "game/services/analytics/AnalyticsManager.h"

#include "engine/debug_log.h"

bool AnalyticsManager::FirebaseInitialized = false;
std::vector<std::function<void()>> AnalyticsManager::OnFirebaseInitialized;
std::vector<std::function<void(const std::string&)>> AnalyticsManager::callObservers;
AnalyticsManager::EventSink AnalyticsManager::sink_;

void AnalyticsManager::SetEventSink(EventSink sink) { sink_ = std::move(sink); }

void AnalyticsManager::ResetForLaunch() {
  FirebaseInitialized = false;
  OnFirebaseInitialized.clear();
  callObservers.clear();
  sink_ = nullptr;
}

void AnalyticsManager::TriggerFirebaseEvent(std::string_view eventName) { Report(eventName, nullptr); }

void AnalyticsManager::TriggerFirebaseEvent(std::string_view eventName, const Parameters& parameters) {
  Report(eventName, &parameters);
}

void AnalyticsManager::Report(std::string_view eventName, const Parameters* parameters) {
  const std::string name(eventName);
  for (const auto& observer : callObservers) observer(name);
  if (!FirebaseInitialized || !sink_) return;
  sink_(name, parameters);
}
