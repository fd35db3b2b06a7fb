#pragma once

#include "engine/world.h"

// The braid's template: the back hair, the plait's pictures, the swipe detectors and the spray.
void RegisterBraidTemplate(engine::World& world);
