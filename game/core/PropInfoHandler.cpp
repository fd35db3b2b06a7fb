#include "game/core/PropInfoHandler.h"

#include "engine/debug_log.h"
#include "engine/settings_store.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/CoinBalance.h"
#include "game/core/Feedback.h"
#include "game/core/ShopVerify.h"
#include "game/core/UIManagerVirtualPet.h"

const engine::MessageTable& PropInfoHandler::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {engine::Message("Buy", &PropInfoHandler::Buy)});
  return table;
}

std::string PropInfoHandler::Key() const { return ShopVerify::LockKey(Object()); }

void PropInfoHandler::OnEnabled() {
  if (engine::TextLabel* label = amountText.Get()) label->text = std::to_string(amount);
  if (GetWorld().Settings().GetInt(Key()) > 0) Object().SetActive(false);
}

void PropInfoHandler::Buy() {
  feedback::Sound(&SoundManager::UnlockSound);
  feedback::Pulse();
  // A lock set up without a price would hand the item out, or pay the player for it.
  if (amount < 1) {
    engine::DebugLog::Error("Pet room: the lock " + Key() + " has no price (" + std::to_string(amount) + ")");
    return;
  }
  // The room asks for more coins than the price, unlike the shop.
  engine::World& world = GetWorld();
  if (coins::Balance(world) <= amount) return;
  world.Settings().SetInt(Key(), 1);
  coins::Spend(world, amount);
  Object().SetActive(false);
  Attempt("Showing the coins", [] { UIManagerVirtualPet::instance->UpdateCoins(); });
}
