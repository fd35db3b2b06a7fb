#pragma once

#include "game/activities/framework/ActivityRecord.h"

// What the front-hair activities show on the main scene's interface: the cutter and
// brush panels, their Done buttons and the cutting hint, and the holder of the front
// hair they leave on the cat.
void BuildHairCuttingPanels(const PanelSite& site);
void BuildHairStraighteningPanels(const PanelSite& site);
