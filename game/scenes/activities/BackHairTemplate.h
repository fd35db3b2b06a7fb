#pragma once

#include "engine/world.h"

// The back-hair activity's template: its stage, the brush, the scissors and the spray.
void RegisterBackHairTemplate(engine::World& world);
