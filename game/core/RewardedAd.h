#pragma once

#include <string_view>

#include "game/services/ads/AdsManager.h"

// Shows a rewarded ad and grants its reward once, when the player has watched it to the
// end: a skip or a failure grants nothing, and a provider that reports one completion
// twice pays once. Without an ad service the request is logged and nothing is granted.
void ShowRewardedAd(std::string_view what, AdsManager::Outcome onRewarded);
