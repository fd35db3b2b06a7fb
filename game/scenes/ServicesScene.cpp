/*
 * Registers the scene that brings up analytics, remote config and ads behind a splash card.
 * Registration only stores a builder under the scene's name and build index; the objects are
 * created when that builder runs on a scene. The builder puts each service on an object of its
 * own, then hands the ad facade to SetUpAds, which fills in its settings.
 */
#include "game/scenes/ServicesScene.h"

#include "game/scenes/AdsFacade.h"
#include "game/scenes/TitleCard.h"
#include "game/services/ads/AdMobAdsProvider.h"
#include "game/services/ads/MainThreadDispatcher.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"

namespace {

void SetUpAds(AdsManager& ads) {
  ads.accountName = AdsManager::Account::GooglePlay;
  ads.bannerNetworkType = AdsManager::NetworkType::Admob;
  ads.rectBannerNetworkType = AdsManager::NetworkType::Admob;
  ads.interstitialNetworkType = AdsManager::NetworkType::Admob;
  ads.rewardedNetworkType = AdsManager::NetworkType::Admob;
  ads.appOpenNetworkType = AdsManager::NetworkType::Admob;
  ads.splashSceneSwitch = AdsManager::SplashSceneSwitcher::Enable;
  ads.splashSceneSwitchTime = 9;
  ads.userConsent = AdsManager::UserConsent::ShowConsent;
  ads.admobAdPlacement = AdsManager::AdmobAdPlacements::AllPlacements;
  ads.privacyPolicyLink = "https://catsalon.example/ads-privacy";
  ads.termOfUseLink = "https://catsalon.example/terms";
  ads.admobBannerID = "catsalon-banner";
  ads.admobRectBannerID = "catsalon-rect-banner";
  ads.admobInterstitialID = {"catsalon-interstitial"};
  ads.admobStaticInterstitialID = {"catsalon-static-interstitial"};
  ads.admobRewardedID = {"catsalon-rewarded"};
  ads.admobAppOpenID = {"catsalon-app-open"};
  // The facade gets a factory instead of a finished provider, so no provider exists until the
  // factory is called. It adds the component to the facade's own object and returns a plain
  // pointer to it, which the caller must not delete.
  ads.makeProvider = [](AdsManager& facade) -> IAdsProvider* {
    return &facade.Object().AddComponent<AdMobAdsProvider>();
  };
}

}  // namespace

void RegisterServicesScene(engine::World& world, int buildIndex) {
  world.Scenes().Register(kServicesSceneName, buildIndex, [](engine::Scene& scene) {
    // The splash comes first, so its canvas exists before the services are added.
    BuildSplash(scene);
    auto& analytics = scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    // On the desktop "the service" is the stand-in writing events.jsonl, which is what
    // a developer wants to see, so the scene runs as a release build would.
    analytics.analyticsEnvironment = AnalyticsManager::AnalyticsEnvironment::Release;
    auto& remote = scene.CreateObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();
    remote.enableRemoteConfigLogs = true;
    engine::SceneObject& facade = scene.CreateObject("AdsManager");
    // The dispatcher shares the facade's object and is added before the facade is built.
    facade.AddComponent<MainThreadDispatcher>();
    SetUpAds(BuildAdsFacade(facade));
  });
}
