#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/services/ads/IAdsProvider.h"
#include "sdk/ads_client.h"
#include "sdk/consent_client.h"

class AdsManager;

// The provider that serves ads from the mobile ads service: it asks for consent, starts
// the service, preloads the formats the facade chose, retries failed loads with growing
// delays, shows them, reports every paid impression as ad revenue, and decides when an
// app-open ad may come up. Every answer of the service reaches it through the
// main-thread dispatcher, and only while it and the facade still live.
class AdMobAdsProvider : public IAdsProvider {
 public:
  static constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* kTestRectBanner = "ca-app-pub-3940256099942544/9214589741";
  static constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* kTestRewarded = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* kTestAppOpen = "ca-app-pub-3940256099942544/9257395921";

  Outcome _onCompleteInterstitialAdCallBack;
  Outcome _onFailedInterstitialAdCallBack;
  Outcome _onSkippedInterstitialAdCallBack;
  std::shared_ptr<sdk::BannerView> _bannerView;
  std::shared_ptr<sdk::BannerView> _rectBannerView;
  std::shared_ptr<sdk::FullScreenAd> _interstitialAd;
  std::shared_ptr<sdk::FullScreenAd> _staticInterstitialAd;
  std::shared_ptr<sdk::FullScreenAd> _rewardedAd;
  std::shared_ptr<sdk::FullScreenAd> _appOpenAd;
  bool _showAppOpenOnFirstOpen = false;
  int _appOpenTierIndex = 0;
  int _interstitialTierIndex = 0;
  int _staticInterstitialTierIndex = 0;
  int _rewardTierIndex = 0;
  int _interstitialRetryAttempt = 0;
  int _staticInterstitialRetryAttempt = 0;
  int _rewardedRetryAttempt = 0;
  int _appOpenRetryAttempt = 0;
  int _bannerRetryAttempt = 5;
  bool _isBannerLoaded = false;
  bool _rectBannerLoaded = false;
  bool _isInitialized = false;
  bool _hasAppBeenLaunchedOnce = false;

  void Initialize() override;
  bool ShowBannerAd(Outcome onCompleteCallBack, Outcome onSkippedCallBack, Outcome onFailedCallBack) override;
  bool ShowInterstitialAd(Outcome onCompleteCallBack, Outcome onSkippedCallBack, Outcome onFailedCallBack) override;
  bool ShowStaticInterstitialAd(Outcome onCompleteCallBack, Outcome onSkippedCallBack,
                                Outcome onFailedCallBack) override;
  bool ShowRewardedAd(Outcome onCompleteCallBack, Outcome onSkippedCallBack, Outcome onFailedCallBack) override;
  void LoadBannerAD() override;
  void LoadInterstitialAD() override;
  void LoadRewardedAD() override;
  void LoadAppOpenAD() override;
  bool CheckRewardIsAvailable() override;
  bool CheckInterstitialIsAvailable() override;
  bool CheckStaticInterstitialIsAvailable() override;
  bool CheckBannerIsAvailable() override;
  void HideBanner() override;
  void ShowHideBanner() override;
  void DestroyBanner() override;
  void LoadRectBanner() override;
  void ShowRectBanner() override;
  void HideRectBanner() override;

  bool CheckADsInitialized() const { return _isInitialized; }
  void LoadAdsPlacements();
  void InitializeAds();
  void LoadStaticInterstitialAD();
  void SafelyTryShowAppOpenAd();
  void ShowAppOpenAD();
  void EnableAppOpenCheck();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void OnApplicationFocus(bool focused) override;

 private:
  struct Format;
  enum class Kind { Interstitial, StaticInterstitial, Rewarded, AppOpen };
  using Work = std::function<void(AdMobAdsProvider&, AdsManager&)>;

  // Hands an answer of the service to the main thread, from any thread; it runs only
  // while the provider and the facade live, and an error in it is written with `prefix`.
  static void Hand(engine::Ref<AdMobAdsProvider> self, const char* prefix, Work work);
  std::function<void()> OnMainThread(const char* prefix, Work work);

  static const Format& FormatOf(Kind kind);
  std::shared_ptr<sdk::FullScreenAd>& Slot(Kind kind);
  int& Retries(Kind kind);
  bool Serves(Kind kind) const;
  bool BannerServed() const;
  bool RectBannerServed() const;
  bool Ready(const std::shared_ptr<sdk::FullScreenAd>& ad) const { return ad && ad->CanShowAd(); }
  void OnConsentInfo(const std::optional<sdk::FormError>& error);
  void ConsentAnswered(const std::optional<sdk::FormError>& error, const char* prefix);
  void OnStarted(const std::optional<std::string>& status, AdsManager& ads);
  void Load(Kind kind);
  void OnLoaded(Kind kind, const std::shared_ptr<sdk::FullScreenAd>& ad, const std::optional<sdk::AdError>& error);
  void Register(Kind kind, const std::shared_ptr<sdk::FullScreenAd>& ad);
  bool ShowFullScreen(Kind kind, const char* line, Outcome onComplete, Outcome onSkipped, Outcome onFailed);
  void OnClosed(Kind kind, const std::shared_ptr<sdk::FullScreenAd>& ad, AdsManager& ads);
  void OnFailedToOpen(Kind kind, const sdk::AdError& error);
  void ClearShowCallbacks();
  void AfterRewardedAd();
  void RegisterBanner(const std::shared_ptr<sdk::BannerView>& view, bool rect);
  void TrackRevenue(const sdk::AdValue& value, const std::optional<sdk::ResponseInfo>& response);
  sdk::AdsClient& Service() const;
  AdsManager* Facade() const;

  bool initializing_ = false;
  bool loading_[4] = {false, false, false, false};
  bool bannerLoading_ = false;
  std::shared_ptr<sdk::FullScreenAd> onScreen_;
  // A rewarded ad re-enables app-open ads only after both its reward and its close.
  bool rewardEarned_ = false;
  bool rewardedClosed_ = false;
};
