/*
 * Asks for the main scene once, however many times the full bar calls back.
 */
#include "game/core/mainLoader.h"

#include "engine/debug_log.h"
#include "engine/world.h"

void mainLoader::WhenFull() {
  if (loadAsked_) return;
  loadAsked_ = true;
  engine::DebugLog::Info("Loading completed!");
  GetWorld().Scenes().Load("MainScene");
}
