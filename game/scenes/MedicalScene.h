#pragma once

#include "engine/world.h"

// Registers "Medical scene", the medical visit, which the medical activity goes to.
void RegisterMedicalScene(engine::World& world, int buildIndex);
