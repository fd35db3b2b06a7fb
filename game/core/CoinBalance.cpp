/*
 * Keeps the coin balance and the unclaimed level reward as two integers in the settings store.
 * Changes to the balance go through one clamped addition that does not save, so a payment and the
 * clearing of its debt can be written by a single save.
 */
#include "game/core/CoinBalance.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/debug_log.h"
#include "engine/settings_store.h"
#include "engine/ui_text.h"
#include "engine/world.h"

namespace coins {

namespace {
constexpr const char* kKey = "coins";
constexpr const char* kOwedKey = "OwedCoins";

void AddUnsaved(engine::World& world, int amount) {
  // Summed in 64 bits so that a large gain cannot overflow before the clamp: 30 coins with -50
  // give 0, not -20.
  const long long total = std::clamp<long long>(static_cast<long long>(Balance(world)) + amount, 0, INT_MAX);
  world.Settings().SetInt(kKey, static_cast<int>(total));
}
}  // namespace

int Balance(engine::World& world) { return std::max(0, world.Settings().GetInt(kKey)); }

int Add(engine::World& world, int amount) {
  AddUnsaved(world, amount);
  world.Settings().Save();
  return Balance(world);
}

bool Spend(engine::World& world, int price) {
  // A negative price is refused because Add would turn it into a gain.
  if (price < 0 || Balance(world) < price) return false;
  Add(world, -price);
  return true;
}

void Show(const engine::Ref<engine::TextLabel>& label) {
  if (engine::TextLabel* shown = label.Get()) shown->text = std::to_string(Balance(shown->GetWorld()));
}

void Owe(engine::World& world, int amount) {
  engine::SettingsStore& store = world.Settings();
  if (const int earlier = store.GetInt(kOwedKey); earlier > 0) {
    engine::DebugLog::Warning("Coins: the reward of " + std::to_string(earlier) +
                              " coins of an earlier level was never claimed; it is paid now");
    AddUnsaved(world, earlier);
  }
  // Overwrites the earlier debt, which is already in the balance by now.
  store.SetInt(kOwedKey, std::max(0, amount));
}

void Redraw(engine::World& world, int amount) {
  // No key means the reward has been paid; writing one again would make PayOwed pay it a second
  // time.
  if (world.Settings().HasKey(kOwedKey)) world.Settings().SetInt(kOwedKey, std::max(0, amount));
}

int Claim(engine::World& world, int amount) {
  AddUnsaved(world, amount);
  world.Settings().DeleteKey(kOwedKey);
  world.Settings().Save();
  return Balance(world);
}

void PayOwed(engine::World& world) {
  engine::SettingsStore& store = world.Settings();
  if (!store.HasKey(kOwedKey)) return;
  const int owed = store.GetInt(kOwedKey);
  if (owed > 0) engine::DebugLog::Info("Coins: paid the " + std::to_string(owed) + " coins of the last level, never claimed");
  AddUnsaved(world, owed);
  store.DeleteKey(kOwedKey);
  store.Save();
}

}  // namespace coins
