#include "game/services/RemoteConfigController.h"

#include "game/services/ads/AdsManager.h"

engine::Ref<RemoteConfigController> RemoteConfigController::Instance;

namespace {

// What the last controller of this run read, kept by the world so that it outlives the
// salon's scene and a new run starts from false.
struct HeldSwitch : engine::WorldModule {
  explicit HeldSwitch(engine::World&) {}
  bool adOnNextButton = false;
};

}  // namespace

void RemoteConfigController::Wake() { Instance = this; }

void RemoteConfigController::Start() {
  adOnNextButton = false;
  AdsManager* ads = AdsManager::Instance.Get();
  if (ads && ads->FirebaseRemoteConfigObject)
    adOnNextButton = ads->FirebaseRemoteConfigObject->GetBool(adOnlyOnNextButton).value_or(false);
}

void RemoteConfigController::OnDestroyed() { GetWorld().Module<HeldSwitch>().adOnNextButton = adOnNextButton; }

bool RemoteConfigController::AdOnNextButtonHeld(engine::World& world) {
  if (RemoteConfigController* live = Instance.Get()) return live->adOnNextButton;
  return world.Module<HeldSwitch>().adOnNextButton;
}
