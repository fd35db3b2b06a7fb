#pragma once

#include "engine/math.h"
#include "engine/world.h"

namespace nail_pedicure {
// The pedicure's stage lies apart from the salon, before the activity camera; the tools
// hang from the template's root, so their local positions are world positions.
inline constexpr float kPawDepth = 140.0f;
inline constexpr float kToolDepth = 142.0f;
}  // namespace nail_pedicure

void RegisterNailPedicureTemplate(engine::World& world);
