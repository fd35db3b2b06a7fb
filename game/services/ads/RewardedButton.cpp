#include "game/services/ads/RewardedButton.h"

#include "engine/debug_log.h"
#include "engine/settings_store.h"
#include "engine/world.h"
#include "game/services/ads/AdsManager.h"

void RewardedButton::OnEnabled() {
  if (isItemUnlocked) {
    Object().SetActive(false);
    return;
  }
  _itemButton = GetComponent<engine::Button>();
  // Once: a listener per showing would ask for one more ad each time it is pressed.
  if (!listening_ && _itemButton) {
    listening_ = true;
    engine::Ref<RewardedButton> self(this);
    _itemButton->onClick.AddListener([self] {
      if (RewardedButton* button = self.Get()) button->ShowRewardAd();
    });
  }
  if (GetWorld().Settings().GetInt(prefName) > 0) {
    isItemUnlocked = true;
    Object().SetActive(false);
  }
}

void RewardedButton::ShowRewardAd() {
  AdsManager* ads = AdsManager::Instance.Get();
  if (!ads) {
    engine::DebugLog::Warning("RewardedButton: no ad facade to ask for " + prefName);
    return;
  }
  // The reward may land after the button has gone (its screen closed meanwhile); the
  // player has still earned the item.
  engine::Ref<RewardedButton> self(this);
  engine::World* world = &GetWorld();
  const std::string key = prefName;
  ads->ShowRewardAd([self, world, key](const std::string& status) {
    if (RewardedButton* button = self.Get()) button->UnlockItem(status);
    else world->Settings().SetInt(key, 1);
  });
}

void RewardedButton::UnlockItem(const std::string&) {
  GetWorld().Settings().SetInt(prefName, 1);
  isItemUnlocked = true;
  Object().SetActive(false);
}
