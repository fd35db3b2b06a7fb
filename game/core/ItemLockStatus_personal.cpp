#include "game/core/ItemLockStatus_personal.h"

#include "engine/settings_store.h"
#include "engine/world.h"

void ItemLockStatus_personal::OnEnabled() {
  if (isItemUnlocked) {
    Object().SetActive(false);
    return;
  }
  _itemButton = GetComponent<engine::Button>();
  // Nothing in the game writes this key yet; reading it lets an item be opened for good
  // without a change to the lock.
  if (GetWorld().Settings().GetInt(GetWorld().ActiveScene().Name() + Object().Name()) > 0) {
    isItemUnlocked = true;
    Object().SetActive(false);
  }
}

void ItemLockStatus_personal::UnlockItem() {
  isItemUnlocked = true;
  Object().SetActive(false);
}
