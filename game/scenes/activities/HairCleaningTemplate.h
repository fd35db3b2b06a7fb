#pragma once

#include "engine/math.h"
#include "engine/world.h"

// The hair wash, spawned as the template "HairCleaningController": the close-up hair
// panels, the spray spots and bubbles, and the bottle, remover, dryer, brush and spray can.
void RegisterHairCleaningTemplate(engine::World& world);

namespace hair_cleaning {

// Where the close-up shows the front hair. The painted hair of a wash is kept there
// after the activity, so the holder of the kept hair is placed the same way. It is drawn
// small and near the camera, in front of the salon floor.
inline constexpr engine::Vec3 kFrontHairPosition{-0.5f, 22.3f, 76.5f};
inline constexpr engine::Vec3 kFrontHairEuler{0.0f, 180.0f, 0.0f};
inline constexpr float kFrontHairScale = 0.6f;

}  // namespace hair_cleaning
