/*
 * Logs that the bar is full and starts nothing further.
 */
#include "game/core/LoadingScene.h"

#include "engine/debug_log.h"

void LoadingScene::WhenFull() { engine::DebugLog::Info("Loading completed!"); }
