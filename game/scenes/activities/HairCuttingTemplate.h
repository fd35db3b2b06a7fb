#pragma once

#include "engine/world.h"

// The front hair cut, spawned as the template "HairCutting2D": the close-up's hair
// plane and the cutters, one per button of the cutter panel, in the panel's order.
void RegisterHairCuttingTemplate(engine::World& world);
