#pragma once

#include <functional>

#include "engine/world.h"

class StencilsExtendedController;

// The "StencilsExtendedController" activity template. `adjust` changes the built activity
// (its sets, for a test) before it wakes.
void RegisterEyeStencilTemplate(engine::World& world, std::function<void(StencilsExtendedController&)> adjust = {});
