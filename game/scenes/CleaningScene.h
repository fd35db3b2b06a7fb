#pragma once

#include "engine/world.h"

// Registers "CleaningScene", the soap bath, which the cleaning activity goes to.
void RegisterCleaningScene(engine::World& world, int buildIndex);
