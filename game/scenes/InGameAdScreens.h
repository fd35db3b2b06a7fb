#pragma once

#include "engine/scene_object.h"
#include "game/services/InGameAdPlacements.h"

// Where this game places its own ads: a 3-second countdown before an in-game
// interstitial, the rectangular banner on the finish screen, and the settings keys of
// the items a rewarded ad unlocks.
InGameAdPlacements GameAdPlacements();

// Puts the rectangular-banner marker on each of the placements' screens among the
// children of `root` (or paths below it); a screen that is missing is logged and skipped.
void PlaceRectBanners(engine::SceneObject& root, const InGameAdPlacements& placements);
