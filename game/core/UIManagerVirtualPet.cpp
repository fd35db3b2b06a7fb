/*
 * Shows the coins in the pet room's label and loads MainScene on the way back. Both handlers are
 * also reachable by name through the message table, so the strings must stay as the senders use
 * them. Wake registers the component as the shared instance.
 */
#include "game/core/UIManagerVirtualPet.h"

#include "engine/singleton.h"
#include "engine/world.h"
#include "game/core/CoinBalance.h"

engine::Ref<UIManagerVirtualPet> UIManagerVirtualPet::instance;

const engine::MessageTable& UIManagerVirtualPet::Messages() const {
  static const engine::MessageTable table(&Component::Messages(),
                                          {engine::Message("UpdateCoins", &UIManagerVirtualPet::UpdateCoins),
                                           engine::Message("HomeButton", &UIManagerVirtualPet::HomeButton)});
  return table;
}

void UIManagerVirtualPet::Wake() { engine::ClaimSingleton(instance, *this); }

void UIManagerVirtualPet::UpdateCoins() { coins::Show(coinsText); }

void UIManagerVirtualPet::HomeButton() { GetWorld().Scenes().Load("MainScene"); }
