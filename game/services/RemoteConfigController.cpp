#include "game/services/RemoteConfigController.h"

#include "game/services/ads/AdsManager.h"

engine::Ref<RemoteConfigController> RemoteConfigController::Instance;

void RemoteConfigController::Wake() { Instance = this; }

void RemoteConfigController::Start() {
  adOnNextButton = false;
  AdsManager* ads = AdsManager::Instance.Get();
  if (!ads || !ads->FirebaseRemoteConfigObject) return;
  adOnNextButton = ads->FirebaseRemoteConfigObject->GetBool(adOnlyOnNextButton).value_or(false);
}
