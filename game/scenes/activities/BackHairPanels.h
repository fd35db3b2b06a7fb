#pragma once

#include "game/activities/framework/ActivityRecord.h"

// What the back-hair activities show on the main interface: the brush and colour panels,
// their Done buttons, the swipe and cutting hints, and the cat's back-hair holder.
void BuildBackHairPanels(const PanelSite& site);
void BuildBraidPanels(const PanelSite& site);
