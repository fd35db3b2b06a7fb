#pragma once

#include "engine/world.h"

// The front hair straightening: "HairStraighteningController2D", the close-up's hair
// plane and a brush that wears the picked skin; and "HairStraighteningController", a
// brush that flies in and is dragged through the locks of the cat's hair in the salon.
void RegisterHairStraightening2DTemplate(engine::World& world);
void RegisterHairStraightening3DTemplate(engine::World& world);
