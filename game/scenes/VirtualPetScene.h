#pragma once

#include "engine/world.h"

// Registers "VIrtual Pet", the pet room, opened from the title screen.
void RegisterVirtualPetScene(engine::World& world, int buildIndex);
