#pragma once

#include "engine/component.h"
#include "engine/ui_button.h"

// A lock opened by a rewarded ad for the rest of the scene: the reward panel calls
// UnlockItem, and the item is locked again when the scene is next loaded.
class ItemLockStatus_personal : public engine::Component {
 public:
  bool isItemUnlocked = false;
  engine::Ref<engine::Button> _itemButton;

  void UnlockItem();

 protected:
  void OnEnabled() override;
};
