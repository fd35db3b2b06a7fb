#pragma once

#include <functional>

#include "engine/world.h"

class FacePaintingController;

// The "FacePaintingController" activity template. `adjust` changes the built activity
// (its textures, for a test) before it wakes.
void RegisterFacePaintingTemplate(engine::World& world, std::function<void(FacePaintingController&)> adjust = {});
