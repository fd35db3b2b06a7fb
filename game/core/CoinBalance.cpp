#include "game/core/CoinBalance.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/settings_store.h"
#include "engine/ui_text.h"
#include "engine/world.h"

namespace coins {

namespace {
constexpr const char* kKey = "coins";
}  // namespace

int Balance(engine::World& world) { return std::max(0, world.Settings().GetInt(kKey)); }

int Add(engine::World& world, int amount) {
  const long long total = std::clamp<long long>(static_cast<long long>(Balance(world)) + amount, 0, INT_MAX);
  engine::SettingsStore& store = world.Settings();
  store.SetInt(kKey, static_cast<int>(total));
  store.Save();
  return static_cast<int>(total);
}

bool Spend(engine::World& world, int price) {
  if (price < 0 || Balance(world) < price) return false;
  Add(world, -price);
  return true;
}

void Show(const engine::Ref<engine::TextLabel>& label) {
  if (engine::TextLabel* shown = label.Get()) shown->text = std::to_string(Balance(shown->GetWorld()));
}

}  // namespace coins
