#pragma once

#include "engine/world.h"

// The hand care's stage and its nail pieces (one template per colour of the design panel).
void RegisterNailsCuttingTemplate(engine::World& world);

namespace nails_cutting {
// The name of the template that hands out pieces of the colour at `index` of the panel.
std::string NailPieceTemplate(int index);
// How far ahead of the close-up camera the pieces are made: the depth of the nail slots.
inline constexpr float kPieceDistance = 12.8f;
}  // namespace nails_cutting
