#pragma once

#include "engine/world.h"

// The tooth cleaning's template, "ToothCleaningController": the open mouth with its teeth,
// tartar, paste foam and rinsing water, the scraper, brush, shower and plucker, and the
// two trays, laid out for the activity camera.
void RegisterToothCleaningTemplate(engine::World& world);
