#pragma once

#include "engine/component.h"

// Several activities open with a sound of their own, on an audio source of their own
// object; it plays only while the player has sound effects on.
void PlayOwnAudio(engine::Component& activity);
