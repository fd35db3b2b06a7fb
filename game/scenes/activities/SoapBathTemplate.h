#pragma once

#include "engine/world.h"

// The soap bath's way in from the salon, the template "LoadCleaningScene": it carries
// only the loader, which leaves for "CleaningScene" as soon as it starts.
void RegisterLoadCleaningSceneTemplate(engine::World& world);
