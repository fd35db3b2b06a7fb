#pragma once

#include <functional>

#include "engine/world.h"

class FaceStencilController;

// The "FaceStencilController" activity template. `adjust` changes the built activity
// (its sets, for a test) before it wakes.
void RegisterFaceStencilTemplate(engine::World& world, std::function<void(FaceStencilController&)> adjust = {});
