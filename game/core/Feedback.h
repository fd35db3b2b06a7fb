#pragma once

#include "game/core/SoundManager.h"

// The sound and the pulse that answer a press. Each is skipped when its service is not in
// the scene, so a shop or a lock placed in a scene of its own still works, only quietly.
namespace feedback {

void Sound(SoundManager::Clip SoundManager::*clip);
void Pulse();

}  // namespace feedback
