#pragma once

#include <functional>

#include "engine/world.h"

class EyeLashController;

// The "EyeLashController" activity template: the tweezers with their two clips, which
// carry them to the left eye, lift its lash, bring it back, hold it for the player's touch
// and put it on, and the sparkle at that eye; the lash styles and the rough lashes.
// `adjust` changes the built activity (for a test) before it wakes.
void RegisterEyeLashTemplate(engine::World& world, std::function<void(EyeLashController&)> adjust = {});
