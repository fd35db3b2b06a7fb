#pragma once

#include "engine/world.h"

// Build indexes of the game's scenes.
namespace scene_index {
inline constexpr int kEntranceScene = 1;
inline constexpr int kMainScene = 2;
inline constexpr int kCleaningScene = 3;
inline constexpr int kMedicalScene = 4;
inline constexpr int kVirtualPetScene = 5;
}  // namespace scene_index

// Registers every scene and activity template of the game.
void RegisterGameScenes(engine::World& world);
// The scene the game starts in.
const char* FirstSceneName();
