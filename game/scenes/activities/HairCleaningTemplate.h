#pragma once

#include "engine/math.h"
#include "engine/world.h"

// The hair wash, spawned as the template "HairCleaningController": the close-up hair
// panels, the spray spots and bubbles, and the bottle, remover, dryer, brush and spray can.
void RegisterHairCleaningTemplate(engine::World& world);

namespace hair_cleaning {

// Where the close-up shows the front hair, drawn small and near the close-up camera, in
// front of the salon floor. The front-hair close-ups are laid out on the same spot.
inline constexpr engine::Vec3 kFrontHairPosition{-0.5f, 22.3f, 76.5f};
inline constexpr engine::Vec3 kFrontHairEuler{0.0f, 180.0f, 0.0f};
inline constexpr float kFrontHairScale = 0.6f;

}  // namespace hair_cleaning
