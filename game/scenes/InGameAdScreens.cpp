/*
 * Names the screens that get a rectangular banner, then looks each one up under the given root and
 * hangs a child with the banner component on it.
 */
#include "game/scenes/InGameAdScreens.h"

#include "engine/debug_log.h"
#include "game/services/ads/RectBanner.h"

InGameAdPlacements GameAdPlacements() {
  InGameAdPlacements placements;
  // Must match the name the main scene gives its finish panel.
  placements.rectBannerScreens = {"finishPanel"};
  return placements;
}

void PlaceRectBanners(engine::SceneObject& root, const InGameAdPlacements& placements) {
  for (const std::string& screen : placements.rectBannerScreens) {
    engine::SceneObject* found = root.FindChild(screen);
    if (!found) {
      engine::DebugLog::Error("In-game ads: no screen named " + screen + " for the rectangular banner");
      continue;
    }
    found->CreateChild("RectBanner").AddComponent<RectBanner>();
  }
}
