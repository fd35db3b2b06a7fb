#include "game/services/analytics/AnalyticsManager.h"

#include <exception>

#include "engine/debug_log.h"
#include "engine/singleton.h"
#include "engine/world.h"

bool AnalyticsManager::FirebaseInitialized = false;
std::vector<std::function<void()>> AnalyticsManager::OnFirebaseInitialized;
bool AnalyticsManager::_canTriggerFirebaseEvent = false;
std::vector<std::function<void(const std::string&)>> AnalyticsManager::callObservers;
engine::Ref<AnalyticsManager> AnalyticsManager::live_;

namespace {

using engine::DebugLog;

// Characters as a player would count them: UTF-8 continuation bytes are not new ones.
size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

// A refused name goes into an error line; keep that line on one line and readable
// whatever bytes the caller handed in.
std::string Printable(std::string_view text) {
  static const char* kHex = "0123456789abcdef";
  std::string shown = "\"";
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0xF];
    }
  }
  return shown + "\"";
}

template <class Call>
void Guarded(const char* what, Call&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    DebugLog::Error(std::string(what) + error.what());
  } catch (...) {
    DebugLog::Error(std::string(what) + "an unknown exception");
  }
}

}  // namespace

void AnalyticsManager::ResetForLaunch() {
  FirebaseInitialized = false;
  OnFirebaseInitialized.clear();
  _canTriggerFirebaseEvent = false;
  callObservers.clear();
  live_.Reset();
}

void AnalyticsManager::Wake() { engine::ClaimSingleton(live_, *this, true); }

void AnalyticsManager::Start() {
  if (live_.Get() != this) return;
  _canTriggerFirebaseEvent = analyticsEnvironment == AnalyticsEnvironment::Release;
  StartRoutine(AssignDelay());
}

engine::Routine AnalyticsManager::AssignDelay() {
  // Modules that subscribe to OnFirebaseInitialized in their own start, in this same
  // first frame, are subscribed by the time the answer can come.
  co_await engine::Seconds(0.1);
  engine::Ref<AnalyticsManager> self(this);
  engine::MainLoopDispatcher* mainLoop = &GetWorld().Dispatcher();
  // The answer may come on any thread; the rest of start-up belongs on the main loop.
  GetWorld().Module<sdk::AnalyticsClient>().CheckDependencies([self, mainLoop](sdk::ServiceStatus status) {
    mainLoop->Post([self, status] {
      if (AnalyticsManager* manager = self.Get()) manager->OnDependenciesChecked(status);
    });
  });
}

void AnalyticsManager::OnDependenciesChecked(sdk::ServiceStatus status) {
  if (FirebaseInitialized) return;
  _dependencyStatus = status;
  if (status != sdk::ServiceStatus::Available) {
    DebugLog::Error(std::string("Could not resolve all Firebase dependencies: ") + sdk::ServiceStatusName(status));
    return;
  }
  InitializeFirebase();
}

void AnalyticsManager::InitializeFirebase() {
  GetWorld().Module<sdk::AnalyticsClient>().SetCollectionEnabled(true);
  // A copy, since a callback may subscribe another; one that throws must not keep
  // the others, or the service itself, from coming up.
  const auto callbacks = OnFirebaseInitialized;
  for (const auto& callback : callbacks)
    if (callback) Guarded("A callback of OnFirebaseInitialized failed: ", callback);
  FirebaseInitialized = true;
  TriggerFirebaseEvent(sdk::AnalyticsClient::kLoginEvent);
}

void AnalyticsManager::TriggerFirebaseEvent(std::string_view eventName) { Report(eventName, nullptr); }

void AnalyticsManager::TriggerFirebaseEvent(std::string_view eventName, const Parameters& parameters) {
  Report(eventName, &parameters);
}

void AnalyticsManager::Report(std::string_view eventName, const Parameters* parameters) {
  if (!callObservers.empty()) {
    const std::string called(eventName);
    const auto observers = callObservers;
    for (const auto& observer : observers)
      if (observer) Guarded("An analytics observer failed: ", [&] { observer(called); });
  }
  if (!FirebaseInitialized) return;
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return;

  std::string name;
  name.reserve(eventName.size());
  for (char c : eventName) {
    if (c == ' ' || c == '-' || c == ':') {
      DebugLog::Info(std::string("Special character found ") + c);
      name += '_';
    } else {
      name += c;
    }
  }
  if (CharacterCount(name) > kMaxEventNameLength) {
    DebugLog::Error("Error: Event Name exceed 40 characters, Firebase event will not trigger...");
    return;
  }
  // The service would drop such a name without a word; say so here instead of
  // claiming it was sent.
  if (const std::string problem = sdk::AnalyticsClient::NameProblem(name); !problem.empty()) {
    DebugLog::Error("Error: Event Name " + Printable(name) + " is not valid (" + problem +
                    "), Firebase event will not trigger...");
    return;
  }
  DebugLog::Info("Firebase Event Triggered : " + name);

  auto& client = world->Module<sdk::AnalyticsClient>();
  sdk::LogResult result;
  if (parameters) {
    result = client.LogEvent(name, *parameters);
  } else if (_canTriggerFirebaseEvent) {
    result = client.LogEvent(name);
  } else {
    DebugLog::Info("Could not report firebase Event in development environment...");
    return;
  }
  if (!result.accepted) DebugLog::Error("Firebase Event refused by the service : " + name + " (" + result.problem + ")");
}
