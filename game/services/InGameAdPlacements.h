#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Where the game places ads of its own inside its screens: the countdown before an
// interstitial, the items a rewarded ad unlocks, and the screens that carry the
// rectangular banner.
struct InGameAdPlacements {
  int countdownFrom = 3;                         // seconds shown before the interstitial
  int countdownStepMilliseconds = 1000;          // real time between two numbers
  std::vector<std::string> rewardedUnlockKeys;   // settings keys; 1 means unlocked
  std::vector<std::string> rectBannerScreens;    // objects whose showing shows the banner
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(InGameAdPlacements, countdownFrom, countdownStepMilliseconds, rewardedUnlockKeys,
                                   rectBannerScreens)
