/*
 * Turns game keys into names and back, and carries them out in a running world. ApplyGameKey sends
 * Home to the UI manager and Screenshot to SaveScreenshot, which a paused or replayed session also
 * calls directly. A standard exception from going home is logged here and goes no further.
 */
#include "app/window/game_keys.h"

#include <cstdio>
#include <exception>
#include <string>
#include <system_error>

#include "engine/debug_log.h"
#include "engine/renderer.h"
#include "game/core/UIManager.h"

std::string_view GameKeyName(GameKey key) {
  switch (key) {
    case GameKey::Home: return "home";
    case GameKey::Screenshot: return "screenshot";
  }
  return "?";
}

std::optional<GameKey> GameKeyFromName(std::string_view name) {
  // A new key must be added to this list too, or its name will not be read back.
  for (GameKey key : {GameKey::Home, GameKey::Screenshot})
    if (GameKeyName(key) == name) return key;
  return std::nullopt;
}

void ApplyGameKey(engine::World& world, GameKey key) {
  switch (key) {
    case GameKey::Home: {
      UIManager* ui = UIManager::instance.Get();
      if (!ui) {
        engine::DebugLog::Info("Escape: there is no game screen to go home from");
        return;
      }
      try {
        ui->Home();
      } catch (const std::exception& error) {
        engine::DebugLog::Error(std::string("Escape: going home failed: ") + error.what());
      }
      return;
    }
    case GameKey::Screenshot: SaveScreenshot(world); return;
  }
}

std::optional<std::filesystem::path> SaveScreenshot(engine::World& world) {
  std::filesystem::path folder = world.DataDirectory();
  if (folder.empty()) folder = std::filesystem::current_path();
  std::error_code error;
  // With the error code, a failure comes back here instead of as an exception; a folder already
  // there is no error.
  std::filesystem::create_directories(folder, error);
  if (error) {
    engine::DebugLog::Error("Screenshot: cannot make " + folder.string() + ": " + error.message());
    return std::nullopt;
  }
  char stem[64];
  std::snprintf(stem, sizeof stem, "screenshot-%06lld", static_cast<long long>(world.Time().frameCount));
  std::filesystem::path file = folder / (std::string(stem) + ".png");
  // Frame 42 gives screenshot-000042.png, then screenshot-000042-2.png if that exists, then -3.
  for (int copy = 2; std::filesystem::exists(file, error); ++copy)
    file = folder / (std::string(stem) + "-" + std::to_string(copy) + ".png");
  if (!world.Module<engine::Renderer>().CaptureToPng(file)) return std::nullopt;
  engine::DebugLog::Info("Screenshot saved to " + file.string());
  return file;
}
