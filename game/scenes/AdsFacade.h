#pragma once

#include "engine/scene_object.h"
#include "game/services/ads/AdsManager.h"

// The ad facade on `object`: its canvas above every scene's, the templates of its
// panels, the countdown panel waiting there for an in-game interstitial, and the look
// at the in-game placements. The caller sets the store account and the switches.
AdsManager& BuildAdsFacade(engine::SceneObject& object);
