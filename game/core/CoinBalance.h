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

// A completed level's reward is owed from the moment the level's advance is stored until
// the finish panel pays it, so that a game killed in between still pays it on the next
// start. Owe records it in the same commit as the advance (the caller saves); a reward
// still owed from before is paid first rather than lost.
void Owe(engine::World& world, int amount);
// The reward drawn on the finish panel replaces the one owed, if it is still owed.
void Redraw(engine::World& world, int amount);
// The finish panel's payment: adds the amount and clears what is owed, in one commit.
int Claim(engine::World& world, int amount);
// On the game's start: pays a reward that was never claimed, once.
void PayOwed(engine::World& world);

}  // namespace coins
