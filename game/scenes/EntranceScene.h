#pragma once

#include "engine/world.h"

inline constexpr const char* kEntranceSceneName = "EntranceScene";

// Registers the entrance: a moment of title, the cat's little show, then a loading
// screen that hands over to the salon.
void RegisterEntranceScene(engine::World& world, int buildIndex);
