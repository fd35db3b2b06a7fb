/*
 * Holds two button handlers that open a link through the platform device, each also listed in its
 * component's message table so that it can be found by name.
 */
#include "game/services/ads/StorePageButtons.h"

#include "engine/debug_log.h"
#include "engine/world.h"
#include "game/services/StoreLink.h"
#include "game/services/ads/AdsManager.h"

const engine::MessageTable& GameUpdate::Messages() const {
  // Chained to the base table, so the messages of Component stay reachable; the string is the
  // lookup key and must match what the sender uses.
  static const engine::MessageTable table(&Component::Messages(),
                                          {engine::Message("OnUpdateButtonPressed", &GameUpdate::OnUpdateButtonPressed)});
  return table;
}

void GameUpdate::OnUpdateButtonPressed() {
  engine::Device& device = GetWorld().Platform();
  device.OpenLink(StorePageLink(device.ApplicationId()));
}

const engine::MessageTable& Privacy::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {engine::Message("Pri", &Privacy::Pri)});
  return table;
}

void Privacy::Pri() {
  AdsManager* ads = AdsManager::Instance.Get();
  // A missing facade and an empty link both end in the warning.
  if (!ads || ads->privacyPolicyLink.empty()) {
    engine::DebugLog::Warning("Privacy: no privacy-policy link is set");
    return;
  }
  GetWorld().Platform().OpenLink(ads->privacyPolicyLink);
}
