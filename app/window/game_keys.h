#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/world.h"

// Keys that change the game, and so are part of a recorded session. Pausing is not one
// of them: while paused no frame runs, so nothing of it reaches the game.
enum class GameKey { Home, Screenshot };

std::string_view GameKeyName(GameKey key);
std::optional<GameKey> GameKeyFromName(std::string_view name);

// Does what the key asks, inside a frame of the world: Home leaves for the title the way the
// in-game home button does; Screenshot writes the frame as it stands to the data directory.
void ApplyGameKey(engine::World& world, GameKey key);

// Writes screenshot-<frame>.png into the data directory (never over an older one) and
// returns its path; nothing, with an error line, when it could not be written.
std::optional<std::filesystem::path> SaveScreenshot(engine::World& world);
