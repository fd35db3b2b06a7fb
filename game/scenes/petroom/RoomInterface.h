#pragma once

#include "engine/scene.h"
#include "game/core/EnvronmentUpgradeController.h"
#include "game/scenes/petroom/RoomLayout.h"

// The pet room's interface: the category bar, one panel of thumbnails per slot with
// price locks on some of them, the close button, the coins, home and the entry overlay.
namespace petroom {

// The first two items of every slot are free; the next two cost these coins, the cheapest
// less than the smallest level reward so that the first level's coins can buy something.
inline constexpr size_t kFreeItems = 2;
inline constexpr int kPrices[EnvronmentUpgradeController::kSlots][2] = {
    {60, 140}, {70, 150}, {80, 160}, {50, 130}, {90, 170}};

void BuildInterface(engine::Scene& scene, EnvronmentUpgradeController& controller, const Room& room);

}  // namespace petroom
