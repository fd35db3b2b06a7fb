#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/services/ads/AdsManager.h"

namespace testing_support {

// An ad service whose answers a test sets: whether an interstitial or rewarded ad is
// ready, how each show ends, and whether it wants a connection checked.
class ScriptedAds : public AdsManager::Service {
 public:
  enum class Ending { Complete, Skip, Fail };

  bool interstitialReady = true;
  bool rewardedReady = true;
  bool wantsConnection = false;
  Ending ending = Ending::Complete;
  std::vector<std::string> shown;  // "interstitial" or "rewarded", in order

  bool InterstitialReady() override { return interstitialReady; }
  bool RewardedReady() override { return rewardedReady; }
  bool WantsInternetConnection() override { return wantsConnection; }
  void ShowInterstitial(AdsManager::Outcome onComplete, AdsManager::Outcome onSkipped,
                        AdsManager::Outcome onFailed) override {
    shown.push_back("interstitial");
    End(onComplete, onSkipped, onFailed);
  }
  void ShowRewarded(AdsManager::Outcome onComplete, AdsManager::Outcome onSkipped,
                    AdsManager::Outcome onFailed) override {
    shown.push_back("rewarded");
    End(onComplete, onSkipped, onFailed);
  }

  // Plugs a fresh scripted service into the live ad facade.
  static std::shared_ptr<ScriptedAds> Install() {
    auto ads = std::make_shared<ScriptedAds>();
    AdsManager::Instance->SetService(ads);
    return ads;
  }

 private:
  void End(const AdsManager::Outcome& complete, const AdsManager::Outcome& skipped, const AdsManager::Outcome& failed) {
    const AdsManager::Outcome& chosen = ending == Ending::Complete ? complete : ending == Ending::Skip ? skipped : failed;
    if (chosen) chosen(ending == Ending::Complete ? "completed" : ending == Ending::Skip ? "skipped" : "failed");
  }
};

}  // namespace testing_support
