#pragma once

#include "engine/world.h"

// The paw care's template, "PawCleaningController": the sore paw in the cat's fur tone with
// thorns sunk into it, wounds, the red alert, the plucker and its tray, the ointment tube
// and a knife, laid out for the activity camera.
void RegisterPawCleaningTemplate(engine::World& world);
