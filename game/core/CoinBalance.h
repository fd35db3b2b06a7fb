#pragma once

#include "engine/ref.h"

namespace engine {
class TextLabel;
class World;
}  // namespace engine

// The player's coins, one integer under "coins" in the settings store. The balance never
// goes below 0 (nor wraps past the largest integer), and every change is written out at
// once: coins paid for with an ad must not be lost to a crash in the same frame.
namespace coins {

int Balance(engine::World& world);
// Adds the amount (taking coins when it is negative, down to 0); gives the new balance.
int Add(engine::World& world, int amount);
// Takes the price when the balance covers it; false, with nothing changed, when it does not.
bool Spend(engine::World& world, int price);
// Writes the stored balance on a label that is still there.
void Show(const engine::Ref<engine::TextLabel>& label);

}  // namespace coins
