/*
 * Sells an item for coins and remembers the sale under the name of the lock's own object. That
 * name is the settings key: two locks with the same name open together, and a renamed one is
 * locked again.
 */
#include "game/core/itemLockStatusCoins.h"

#include "engine/settings_store.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/CoinBalance.h"
#include "game/core/Feedback.h"
#include "game/core/UIManager.h"

const engine::MessageTable& itemLockStatusCoins::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("BuyWithCoins", &itemLockStatusCoins::BuyWithCoins),
  });
  return table;
}

void itemLockStatusCoins::OnEnabled() {
  if (GetWorld().Settings().GetInt(Object().Name()) == 1) Object().SetActive(false);
}

void itemLockStatusCoins::BuyWithCoins() {
  engine::World& world = GetWorld();
  // A balance equal to the price is enough. Too little leaves the lock and the coins untouched and
  // replays the notice from its start.
  if (coins::Balance(world) < kPrice) {
    feedback::Sound(&SoundManager::itemlocked);
    Attempt("The not-enough-coins panel", [&] {
      notEnoughCoinsPanel->Object().SetActive(true);
      notEnoughCoinsPanel->Restart();
    });
    return;
  }
  feedback::Sound(&SoundManager::ItemUnlock);
  world.Settings().SetInt(Object().Name(), 1);
  Object().SetActive(false);
  // Spending saves the store, the bought lock with it.
  coins::Spend(world, kPrice);
  if (UIManager* ui = UIManager::instance.Get()) ui->ShowStoredCoins();
}
