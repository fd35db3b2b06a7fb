#include "game/services/ads/AdsManager.h"

#include "engine/singleton.h"
#include "engine/world.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"

engine::Ref<AdsManager> AdsManager::Instance;

void AdsManager::Wake() {
  if (!engine::ClaimSingleton(Instance, *this, true)) return;
  // The handle the rest of the game reads remote switches through; a load without a
  // configuration clears it, so nobody reads a stale one. A facade that wakes after
  // the configuration came (in a scene after the services) takes it as it stands.
  FirebaseRemoteConfigObject = RemoteConfigManager::LoadedConfiguration();
  engine::Ref<AdsManager> self(this);
  RemoteConfigManager::FirebaseRemoteConfigLoadedEvent.push_back(
      [self](const RemoteConfigManager::ConfigHandle& handle) {
        if (AdsManager* ads = self.Get()) ads->FirebaseRemoteConfigObject = handle;
      });
}

void AdsManager::Record(const char* kind, bool served) {
  requests_.push_back({kind, GetWorld().Time().time, served});
}

bool AdsManager::CheckInterstitialIsAvailable() { return service_ && service_->InterstitialReady(); }

void AdsManager::ShowInterstitial(Outcome onComplete, Outcome onSkipped, Outcome onFailed, const std::string&) {
  const bool ready = CheckInterstitialIsAvailable();
  Record("interstitial", ready);
  if (ready) service_->ShowInterstitial(std::move(onComplete), std::move(onSkipped), std::move(onFailed));
}

void AdsManager::ShowRewardAd(Outcome onComplete, Outcome onSkipped, Outcome onFailed, const std::string&) {
  const bool ready = service_ && service_->RewardedReady();
  Record("rewarded", ready);
  if (ready) {
    service_->ShowRewarded(std::move(onComplete), std::move(onSkipped), std::move(onFailed));
    return;
  }
  if (engine::SceneObject* panel = noRewardPanel.Get()) {
    panel->SetActive(true);
    StartRoutine(HideAfter(noRewardPanel, 1.5));
  }
}

void AdsManager::CheckInternetConnectionStatus() {
  const bool wanted = service_ && service_->WantsInternetConnection();
  Record("connectivity", wanted);
  if (!wanted) return;
  if (GetWorld().Platform().Reachability() != engine::NetworkReachability::NotReachable) return;
  if (offlinePanel) StartRoutine(ShowAfter(offlinePanel, 1.0));
}

engine::Routine AdsManager::HideAfter(engine::Ref<engine::SceneObject> panel, double seconds) {
  co_await engine::RealSeconds(seconds);
  if (engine::SceneObject* shown = panel.Get()) shown->SetActive(false);
}

engine::Routine AdsManager::ShowAfter(engine::Ref<engine::SceneObject> panel, double seconds) {
  co_await engine::RealSeconds(seconds);
  if (engine::SceneObject* hidden = panel.Get()) hidden->SetActive(true);
}
