/*
 * Hands the ad service a completion callback that pays at most once per request.
 */
#include "game/core/RewardedAd.h"

#include <memory>
#include <string>

#include "engine/debug_log.h"

void ShowRewardedAd(std::string_view what, AdsManager::Outcome onRewarded) {
  AdsManager* ads = AdsManager::Instance.Get();
  if (!ads) {
    engine::DebugLog::Error(std::string(what) + ": there is no ad service, so no reward");
    return;
  }
  // Shared, so that copies of the callback see one flag; each request gets its own.
  auto granted = std::make_shared<bool>(false);
  ads->ShowRewardAd([granted, name = std::string(what), reward = std::move(onRewarded)](const std::string& outcome) {
    // The flag is set before the reward runs, so a repeat arriving during payment is refused too.
    if (*granted) {
      engine::DebugLog::Warning(name + ": the ad reported its completion again; the reward was granted once");
      return;
    }
    *granted = true;
    if (reward) reward(outcome);
  });
}
