#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ui_button.h"

// A button that unlocks one item for watching a rewarded ad, and remembers the unlock
// under its own settings key.
class RewardedButton : public engine::Component {
 public:
  bool isItemUnlocked = false;
  std::string prefName;
  engine::Ref<engine::Button> _itemButton;

  void ShowRewardAd();
  void UnlockItem(const std::string& status);

 protected:
  void OnEnabled() override;

 private:
  bool listening_ = false;
};
