#pragma once

#include "engine/component.h"
#include "kits/tween/tween_player.h"

// A lock opened for good by paying 100 coins; the lock object's name is its key in the
// settings store.
class itemLockStatusCoins : public engine::Component {
 public:
  static constexpr int kPrice = 100;

  engine::Ref<tween::TweenPlayer> notEnoughCoinsPanel;

  void BuyWithCoins();

  const engine::MessageTable& Messages() const override;

 protected:
  void OnEnabled() override;
};
