#pragma once

#include <functional>

#include "engine/world.h"

class BlushController;

// The "BlushController" activity template: the blusher waiting below the screen with
// its bending bristles, the sphere brush at their tip and its trail, the cheeks'
// outline laid over the face, and the patterns made from the face the cat shows now.
// `adjust` changes the built activity (for a test) before it wakes.
void RegisterBlushTemplate(engine::World& world, std::function<void(BlushController&)> adjust = {});
