#pragma once

#include "engine/world.h"

// The leech removal's template, "LeechesActivtyController": the cat's back in its fur tone
// with dark leeches on the bare skin, the magnifying glass, the plucker and the tray,
// laid out for the activity camera.
void RegisterLeechesTemplate(engine::World& world);
