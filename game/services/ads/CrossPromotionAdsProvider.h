#pragma once

#include "game/services/ads/IAdsProvider.h"

// The house-ad provider: banners and interstitials come from the cross-promotion
// manager; rewarded ads are never offered, and static interstitials and rectangular
// banners are not supported at all (asking for one is an error).
class CrossPromotionAdsProvider : public IAdsProvider {
 public:
  static constexpr const char* kRewardLine = "This is the log from cross promotion reward call.";

  bool _isInitialized = false;

  void Initialize() override {}
  bool ShowBannerAd(Outcome onCompleteCallBack, Outcome onSkippedCallBack, Outcome onFailedCallBack) override;
  bool ShowInterstitialAd(Outcome onCompleteCallBack, Outcome onSkippedCallBack, Outcome onFailedCallBack) override;
  bool ShowStaticInterstitialAd(Outcome onCompleteCallBack, Outcome onSkippedCallBack,
                                Outcome onFailedCallBack) override;
  bool ShowRewardedAd(Outcome onCompleteCallBack, Outcome onSkippedCallBack, Outcome onFailedCallBack) override;
  void LoadBannerAD() override;
  void LoadInterstitialAD() override {}
  void LoadRewardedAD() override {}
  void LoadAppOpenAD() override {}
  bool CheckRewardIsAvailable() override { return false; }
  bool CheckInterstitialIsAvailable() override;
  bool CheckStaticInterstitialIsAvailable() override;
  bool CheckBannerIsAvailable() override;
  void HideBanner() override;
  void ShowHideBanner() override;
  void DestroyBanner() override;
  void LoadRectBanner() override;
  void ShowRectBanner() override;
  void HideRectBanner() override;
};
