#pragma once

#include "engine/world.h"

// Build indexes of the game's scenes.
namespace scene_index {
inline constexpr int kMainScene = 2;
}

// Registers every scene and activity template of the game.
void RegisterGameScenes(engine::World& world);
// The scene the game starts in.
const char* FirstSceneName();
