#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/templates.h"
#include "game/services/ads/IAdsProvider.h"
#include "game/services/remoteconfig/RemoteConfigValues.h"

// The game's ad facade. It lives on an object of the services scene and survives every
// load; it starts its providers once the remote configuration is known and the player
// has consented, routes every ad request of the game to them, switches from the
// services scene to the next one, and shows the offline panel when asked to.
class AdsManager : public engine::Component {
 public:
  using Outcome = IAdsProvider::Outcome;

  enum class Account { GooglePlay = 0, AppStore = 1, Amazon = 2, None = 3 };
  enum class SplashSceneSwitcher { Enable = 0, Disable = 1 };
  enum class BannerPlacement { Top = 0, Bottom = 1 };
  enum class BannerInitState { AutoInitialize = 0, ManualInitialize = 1, Disable = 2 };
  enum class BannerType { Adaptive = 0, Banner = 1 };
  enum class RectBannerPlacement {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Center = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6,
    Custom = 7
  };
  enum class NetworkType { None = 0, Admob = 1 };
  enum class UserConsent { ShowConsent = 0, None = 1 };
  enum class AdmobAdPlacements { AppOpenPlacement = 0, RewardedPlacement = 1, AllPlacements = 2, None = 3 };

  // Makes the provider that InitializeAds adds to the facade's object; the services
  // scene sets it.
  using ProviderMaker = std::function<IAdsProvider*(AdsManager&)>;

  // Every call the game made, for the tests and the headless timeline.
  struct Request {
    std::string kind;  // "interstitial", "rewarded", "connectivity"
    double gameTime;
    bool served;
  };

  static constexpr const char* kFirstOpenKey = "FirstOpen";
  static constexpr const char* kConsentKey = "consent";
  static constexpr const char* kNoAccount = "No Account Selected!";

  static engine::Ref<AdsManager> Instance;

  std::string admobBannerID;
  std::string admobRectBannerID;
  std::vector<std::string> admobInterstitialID;
  std::vector<std::string> admobStaticInterstitialID;
  std::vector<std::string> admobRewardedID;
  std::vector<std::string> admobAppOpenID;
  AdmobAdPlacements admobAdPlacement = AdmobAdPlacements::None;
  bool enableAdmobTestAds = false;
  Account accountName = Account::None;
  BannerInitState bannerInitState = BannerInitState::AutoInitialize;
  BannerPlacement bannerPlacement = BannerPlacement::Bottom;
  BannerType bannerType = BannerType::Banner;
  NetworkType bannerNetworkType = NetworkType::None;
  NetworkType rectBannerNetworkType = NetworkType::None;
  NetworkType interstitialNetworkType = NetworkType::None;
  NetworkType rewardedNetworkType = NetworkType::None;
  NetworkType appOpenNetworkType = NetworkType::None;
  RectBannerPlacement rectBannerPlacement = RectBannerPlacement::TopCenter;
  std::pair<float, float> rectBannerCustomPosition{0.0f, 0.0f};
  bool isReadyToShowAppOpen = true;
  bool isSceneSwitchedForAppOpen = false;
  // Run and then cleared when an app-open ad or its replacement closes.
  std::vector<std::function<void()>> OnLoadSceneOnAppOpenCloseOnStart;
  // Run by the provider just before it starts the ads SDK.
  std::function<void()> StartLoadingNextScene;
  bool _checkSceneIsAlreadyInLoading = false;
  SplashSceneSwitcher splashSceneSwitch = SplashSceneSwitcher::Disable;
  int splashSceneSwitchTime = 9;  // seconds, 9 to 12
  engine::Template noRewardAdPanel;
  UserConsent userConsent = UserConsent::None;
  engine::Template consentDialogue;
  std::string privacyPolicyLink;
  std::string termOfUseLink;
  std::vector<engine::Ref<IAdsProvider>> _adsProviders;
  int _userAge = 0;
  bool _isAllAdsProviderAdded = false;
  std::string bannerRemoteConfigId = "banner";
  std::string rectBannerRemoteConfigId = "rectBanner";
  std::string adaptiveBannerRemoteConfigId = "adaptiveBanner";
  std::string interstitialRemoteConfigId = "interstitial";
  std::string rewardRemoteConfigId = "reward";
  std::string appOpenRemoteConfigId = "appOpen";
  std::string replaceAppOpenAdId = "replaceAppOpenAd";
  bool canReplaceAppOpenAd = false;
  engine::Template loadingPanelForAppOpenReplacement;
  std::string internetConnectivity = "internetConnectivity";
  bool internetConnectivityState = false;
  engine::Template internetConnectivityPanel;
  engine::Ref<engine::SceneObject> _internetConnectivityPanel;
  engine::Ref<engine::SceneObject> _loadingPanelForAppOpenReplacement;
  std::shared_ptr<RemoteConfigValues> FirebaseRemoteConfigObject;

  // Scene data: the canvas the panels are made on (the facade's object when unset),
  // and the maker of the provider InitializeAds adds.
  engine::Ref<engine::SceneObject> panelParent;
  ProviderMaker makeProvider;

  // The game's calls.
  bool CheckInterstitialIsAvailable();
  void ShowInterstitial(Outcome onComplete = {}, Outcome onSkipped = {}, Outcome onFailed = {},
                        const std::string& ironSourcePlacement = {});
  void ShowRewardAd(Outcome onComplete = {}, Outcome onSkipped = {}, Outcome onFailed = {},
                    const std::string& ironSourcePlacement = {});
  bool CheckRewardIsAvailable();
  void ShowStaticInterstitial(Outcome onComplete = {}, Outcome onSkipped = {}, Outcome onFailed = {},
                              const std::string& ironSourcePlacement = {});
  bool CheckStaticInterstitialIsAvailable();
  void ShowBanner(Outcome onComplete = {}, Outcome onSkipped = {}, Outcome onFailed = {});
  void HideBanner();
  void DestroyBanner();
  void ShowHideBanner();
  void ShowBannerAtTop();
  void ShowBannerAtBottom();
  bool CheckBannerIsAvailable(const IAdsProvider* adProvider);
  void LoadBannerAd(const IAdsProvider* adProvider);
  void ShowRectBanner();
  void HideRectBanner();
  void CheckInternetConnectionStatus();
  void OnConsentUser(bool consentStatus, int userAge);
  int GetUserCurrentAge() const { return _userAge; }

  // The app-open replacement, asked by the provider.
  bool IsAppOpenAdReplacedWithStaticInterstitial();
  void ShowStaticInterstitialForAppOpen(Outcome onComplete);
  void HideLoadingForInterstitial(const std::string& outcome);

  // Scheduled by name.
  void LoadScene();
  void ShowInternetConnectivityPanel();
  void LoadSceneOnAppOpenCloseOnStart();

  // Remote configuration.
  void SetAdNetworkValues(const std::shared_ptr<RemoteConfigValues>& handle, bool startUp);
  void InitializingAds();
  void InitializeAds();

  // Appends a provider to the routing list; the provider maker's goes through here, and
  // tests add their own.
  void AddProvider(IAdsProvider& provider);
  // Runs and clears OnLoadSceneOnAppOpenCloseOnStart.
  void RunAppOpenCloseCallbacks();

  const std::vector<Request>& Requests() const { return requests_; }
  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;

 private:
  void OnConfigurationLoaded(const std::shared_ptr<RemoteConfigValues>& handle);
  void OnConfigurationUpdated(const std::shared_ptr<RemoteConfigValues>& handle);
  void ReadConnectivitySwitch(const std::shared_ptr<RemoteConfigValues>& handle);
  bool AccountSelected(bool logMissing) const;
  // Each provider call is guarded: one that throws gets an error line and counts as
  // false, and the walk goes on to the next provider.
  template <class Call>
  bool Ask(IAdsProvider& provider, const char* operation, Call&& call);
  template <class Call>
  void ForEachProvider(const char* operation, Call&& call);
  template <class Check>
  IAdsProvider* FirstProvider(const char* operation, Check&& check);
  engine::SceneObject* MakePanel(const engine::Template& tmpl);
  void ShowLoadingPanel();
  engine::Routine StartProviders();
  engine::Routine HideLoadingPanelSoon();
  void Record(const char* kind, bool served);

  std::vector<Request> requests_;
  engine::Ref<engine::SceneObject> consentShown_;
  bool initializedOnce_ = false;
  bool sceneLoaded_ = false;
  bool loadingPanelShown_ = false;
};
