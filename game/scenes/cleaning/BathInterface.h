#pragma once

#include "engine/scene.h"
#include "game/activities/grooming/SoapController.h"
#include "game/activities/grooming/UiManagerCleaning.h"

// The bath's interface: the Done and home buttons, the opening hints (a hand on the
// soaps, an up arrow), the rub hint, the instruction line, the cover as the scene comes
// in, and the scene's own holder of the remote ad switch.
UiManagerCleaning& BuildBathInterface(engine::Scene& scene, SoapController& bath);
