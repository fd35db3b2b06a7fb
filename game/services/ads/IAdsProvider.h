#pragma once

#include <functional>
#include <string>

#include "engine/component.h"

// What every ad provider offers the facade. A provider is a component, so the facade
// holds it by a weak handle and simply passes over one that has been destroyed. Every
// callback takes one string: the provider's outcome text.
class IAdsProvider : public engine::Component {
 public:
  using Outcome = std::function<void(const std::string&)>;

  virtual void Initialize() = 0;
  virtual bool ShowBannerAd(Outcome onCompleteCallBack, Outcome onSkippedCallBack, Outcome onFailedCallBack) = 0;
  // True when an ad is being shown.
  virtual bool ShowInterstitialAd(Outcome onCompleteCallBack, Outcome onSkippedCallBack,
                                  Outcome onFailedCallBack) = 0;
  virtual bool ShowStaticInterstitialAd(Outcome onCompleteCallBack, Outcome onSkippedCallBack,
                                        Outcome onFailedCallBack) = 0;
  virtual bool ShowRewardedAd(Outcome onCompleteCallBack, Outcome onSkippedCallBack, Outcome onFailedCallBack) = 0;
  virtual void LoadBannerAD() = 0;
  virtual void LoadInterstitialAD() = 0;
  virtual void LoadRewardedAD() = 0;
  virtual void LoadAppOpenAD() = 0;
  virtual bool CheckRewardIsAvailable() = 0;
  virtual bool CheckInterstitialIsAvailable() = 0;
  virtual bool CheckStaticInterstitialIsAvailable() = 0;
  virtual bool CheckBannerIsAvailable() = 0;
  virtual void HideBanner() = 0;
  // Shows a banner that exists but is hidden.
  virtual void ShowHideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void LoadRectBanner() = 0;
  virtual void ShowRectBanner() = 0;
  virtual void HideRectBanner() = 0;
};
