#include "game/services/ads/InternetConnectivity.h"

#include "engine/world.h"
#include "game/services/ads/AdsManager.h"

void InternetConnectivity::Step() {
  AdsManager* ads = AdsManager::Instance.Get();
  const bool reachable = GetWorld().Platform().Reachability() != engine::NetworkReachability::NotReachable;
  // Without a facade nobody requires a connection, so the panel has no reason to stay.
  if (!ads || !ads->internetConnectivityState || reachable) Object().SetActive(false);
}
