#pragma once

#include "engine/world.h"

namespace scene_index {
inline constexpr int kServicesScene = 0;
}

// The first scene of the game: it holds the service modules, which survive every load.
// The ad facade switches from it to the next scene in the build.
inline constexpr const char* kServicesSceneName = "ServicesScene";

void RegisterServicesScene(engine::World& world, int buildIndex);
