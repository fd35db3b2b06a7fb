#include "game/scenes/ServicesScene.h"

#include "engine/debug_log.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"

void ServicesSceneSwitch::Start() {
  if (nextSceneIndex < 0) {
    engine::DebugLog::Error("ServicesSceneSwitch: no scene to go to");
    return;
  }
  GetWorld().Scenes().Load(nextSceneIndex);
}

void RegisterServicesScene(engine::World& world, int buildIndex, int nextSceneIndex) {
  world.Scenes().Register(kServicesSceneName, buildIndex, [nextSceneIndex](engine::Scene& scene) {
    auto& analytics = scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    // On the desktop "the service" is the stand-in writing events.jsonl, which is what
    // a developer wants to see, so the scene runs as a release build would.
    analytics.analyticsEnvironment = AnalyticsManager::AnalyticsEnvironment::Release;
    auto& remote = scene.CreateObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();
    remote.enableRemoteConfigLogs = true;
    scene.CreateObject("SceneSwitch").AddComponent<ServicesSceneSwitch>().nextSceneIndex = nextSceneIndex;
  });
}
