/*
 * Keeps a list of ad providers and carries each ad call of the game to it, either to every live
 * provider in turn or to the first one that says it has an ad ready. Wake subscribes to the remote
 * configuration; its loaded event sets the network switches and then leads, through the consent
 * check, to InitializeAds, which adds the made provider and starts the list one by one. The splash
 * timer and the app-open close callbacks meet in LoadScene, which acts once. Calls into a provider
 * go through Ask, so an exception there becomes a log line and a false result. Panels are made
 * hidden by MakePanel and switched on when needed.
 */
#include "game/services/ads/AdsManager.h"

#include <exception>
#include <type_traits>

#include "engine/debug_log.h"
#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/services/ads/AdMobAdsProvider.h"
#include "game/services/ads/RectBanner.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"

using engine::DebugLog;

engine::Ref<AdsManager> AdsManager::Instance;

namespace {
constexpr double kProviderStartGapSeconds = 3.0;
constexpr double kNoRewardPanelSeconds = 1.5;
constexpr double kOfflinePanelDelaySeconds = 1.0;
constexpr double kLoadingPanelHideSeconds = 0.5;
constexpr const char* kStaticInterstitialFailed = "Static Interstitial Failed To Show";

// Tells a key the configuration lacks from one that has a value, so callers can keep their present
// setting when it is absent. It walks all the keys, at a cost that grows with their number.
bool Has(const RemoteConfigValues& handle, const std::string& key) {
  for (const std::string& known : handle.Keys())
    if (known == key) return true;
  return false;
}
}  // namespace

// CallLater and CancelCall find their method by these names, so a name here must match the string
// used at the call. The base component's table is chained in first.
const engine::MessageTable& AdsManager::Messages() const {
  static const engine::MessageTable table(
      &Component::Messages(), {engine::Message("LoadScene", &AdsManager::LoadScene),
                               engine::Message("ShowInternetConnectivityPanel", &AdsManager::ShowInternetConnectivityPanel)});
  return table;
}

// An instance that fails to claim the singleton leaves at once, so it neither counts a launch nor
// subscribes to the configuration.
void AdsManager::Wake() {
  if (!engine::ClaimSingleton(Instance, *this, true)) return;
  engine::SettingsStore& store = GetWorld().Settings();
  // Counts launches. Starting from 0, the first launch stores 1 and the second 2, and
  // IsAppOpenAdReplacedWithStaticInterstitial needs more than 1, so the replacement can begin with
  // the second launch.
  store.SetInt(kFirstOpenKey, store.GetInt(kFirstOpenKey) + 1);
  if (!_checkSceneIsAlreadyInLoading) {
    _checkSceneIsAlreadyInLoading = true;
    if (splashSceneSwitch == SplashSceneSwitcher::Enable) CallLater("LoadScene", splashSceneSwitchTime);
  }
  if (loadingPanelForAppOpenReplacement) _loadingPanelForAppOpenReplacement = MakePanel(loadingPanelForAppOpenReplacement);
  // The event lists are static and may outlast this object, so the handlers hold a Ref and check
  // it on each event instead of capturing a bare this.
  engine::Ref<AdsManager> self(this);
  RemoteConfigManager::FirebaseRemoteConfigLoadedEvent.push_back([self](const RemoteConfigManager::ConfigHandle& handle) {
    if (AdsManager* ads = self.Get()) ads->OnConfigurationLoaded(handle);
  });
  RemoteConfigManager::FirebaseRemoteConfigUpdatedEvent.push_back([self](const RemoteConfigManager::ConfigHandle& handle) {
    if (AdsManager* ads = self.Get()) ads->OnConfigurationUpdated(handle);
  });
}

// The panel comes back inactive, and the caller switches it on. The result can be null when the
// template gives no object, so callers check it before use.
engine::SceneObject* AdsManager::MakePanel(const engine::Template& tmpl) {
  engine::SceneObject* parent = panelParent ? panelParent.Get() : &Object();
  engine::SceneObject* panel = GetWorld().Templates().Instantiate(tmpl, &parent->transform);
  if (panel) panel->SetActive(false);
  return panel;
}

void AdsManager::Record(const char* kind, bool served) { requests_.push_back({kind, GetWorld().Time().time, served}); }

void AdsManager::AddProvider(IAdsProvider& provider) { _adsProviders.emplace_back(&provider); }

// Runs one call on one provider. A call that returns nothing counts as true when it doesn't throw;
// otherwise the provider's own answer is passed on. The split must be made at compile time, since
// a void result can't be returned as a bool.
template <class Call>
bool AdsManager::Ask(IAdsProvider& provider, const char* operation, Call&& call) {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Call, IAdsProvider&>>) {
      call(provider);
      return true;
    } else {
      return call(provider);
    }
  } catch (const std::exception& error) {
    DebugLog::Error(std::string("AdsManager: ") + operation + " failed on " + provider.Describe() + ": " + error.what());
  } catch (...) {
    DebugLog::Error(std::string("AdsManager: ") + operation + " failed on " + provider.Describe());
  }
  return false;
}

template <class Call>
void AdsManager::ForEachProvider(const char* operation, Call&& call) {
  // A copy: a provider may be added while the walk runs.
  const auto providers = _adsProviders;
  for (const engine::Ref<IAdsProvider>& entry : providers)
    if (IAdsProvider* provider = entry.Get()) Ask(*provider, operation, call);
}

// Asks in list order and stops at the first yes, so providers added earlier take precedence. A
// check that throws counts as no, and the next provider is asked. The result is null when nobody
// agrees, which the availability methods turn into false.
template <class Check>
IAdsProvider* AdsManager::FirstProvider(const char* operation, Check&& check) {
  const auto providers = _adsProviders;
  for (const engine::Ref<IAdsProvider>& entry : providers)
    if (IAdsProvider* provider = entry.Get(); provider && Ask(*provider, operation, check)) return provider;
  return nullptr;
}

// With the account left at None, the requests that ask here are dropped. The flag only decides
// whether an error line is written; the two interstitial availability checks stay silent.
bool AdsManager::AccountSelected(bool logMissing) const {
  if (accountName != Account::None) return true;
  if (logMissing) DebugLog::Error(kNoAccount);
  return false;
}

bool AdsManager::CheckInterstitialIsAvailable() {
  if (!AccountSelected(false)) return false;
  return FirstProvider("CheckInterstitialIsAvailable", [](IAdsProvider& p) { return p.CheckInterstitialIsAvailable(); });
}

bool AdsManager::CheckStaticInterstitialIsAvailable() {
  if (!AccountSelected(false)) return false;
  return FirstProvider("CheckStaticInterstitialIsAvailable",
                       [](IAdsProvider& p) { return p.CheckStaticInterstitialIsAvailable(); });
}

bool AdsManager::CheckRewardIsAvailable() {
  if (!AccountSelected(true)) return false;
  return FirstProvider("CheckRewardIsAvailable", [](IAdsProvider& p) { return p.CheckRewardIsAvailable(); });
}

// Without an account or a ready provider, none of the three outcomes is called, so a caller must
// not wait for one. The placement string is ignored.
void AdsManager::ShowInterstitial(Outcome onComplete, Outcome onSkipped, Outcome onFailed, const std::string&) {
  if (!AccountSelected(true)) {
    Record("interstitial", false);
    return;
  }
  IAdsProvider* provider =
      FirstProvider("CheckInterstitialIsAvailable", [](IAdsProvider& p) { return p.CheckInterstitialIsAvailable(); });
  // Served means that a provider reported an ad ready, noted before the show call; it doesn't tell
  // whether the ad really came up.
  Record("interstitial", provider != nullptr);
  if (provider)
    Ask(*provider, "ShowInterstitialAd",
        [&](IAdsProvider& p) { return p.ShowInterstitialAd(onComplete, onSkipped, onFailed); });
}

void AdsManager::ShowStaticInterstitial(Outcome onComplete, Outcome onSkipped, Outcome onFailed, const std::string&) {
  if (!AccountSelected(true)) return;
  if (IAdsProvider* provider = FirstProvider(
          "CheckStaticInterstitialIsAvailable", [](IAdsProvider& p) { return p.CheckStaticInterstitialIsAvailable(); }))
    Ask(*provider, "ShowStaticInterstitialAd",
        [&](IAdsProvider& p) { return p.ShowStaticInterstitialAd(onComplete, onSkipped, onFailed); });
}

void AdsManager::ShowRewardAd(Outcome onComplete, Outcome onSkipped, Outcome onFailed, const std::string&) {
  if (!AccountSelected(true)) {
    Record("rewarded", false);
    return;
  }
  IAdsProvider* provider =
      FirstProvider("CheckRewardIsAvailable", [](IAdsProvider& p) { return p.CheckRewardIsAvailable(); });
  Record("rewarded", provider != nullptr);
  if (provider) {
    Ask(*provider, "ShowRewardedAd", [&](IAdsProvider& p) { return p.ShowRewardedAd(onComplete, onSkipped, onFailed); });
    return;
  }
  if (!noRewardAdPanel) return;
  // A fresh panel is made for each unserved request and destroyed after 1.5 seconds, so nothing
  // needs to be kept or hidden later.
  if (engine::SceneObject* panel = MakePanel(noRewardAdPanel)) {
    panel->SetActive(true);
    GetWorld().Destroy(*panel, kNoRewardPanelSeconds);
  }
}

void AdsManager::ShowBanner(Outcome onComplete, Outcome onSkipped, Outcome onFailed) {
  if (!AccountSelected(true)) return;
  ForEachProvider("ShowBannerAd", [&](IAdsProvider& p) {
    p.ShowBannerAd(onComplete, onSkipped, onFailed);
    DebugLog::Info("AdsManager : Showing Banner Ad... " + p.Describe());
  });
  if (RectBanner::Instance) ShowRectBanner();
}

void AdsManager::HideBanner() {
  if (!AccountSelected(true)) return;
  ForEachProvider("HideBanner", [](IAdsProvider& p) { p.HideBanner(); });
  if (RectBanner::Instance) HideRectBanner();
}

void AdsManager::DestroyBanner() {
  if (!AccountSelected(true)) return;
  ForEachProvider("DestroyBanner", [](IAdsProvider& p) { p.DestroyBanner(); });
  DebugLog::Info("Destroy Banner");
}

void AdsManager::ShowHideBanner() {
  if (!AccountSelected(true)) return;
  ForEachProvider("ShowHideBanner", [](IAdsProvider& p) { p.ShowHideBanner(); });
}

void AdsManager::ShowBannerAtTop() {
  DestroyBanner();
  // The placement changes after the old banner is destroyed and before the new one is requested,
  // so providers asked by ShowBanner already find the new value.
  bannerPlacement = BannerPlacement::Top;
  ShowBanner();
}

void AdsManager::ShowBannerAtBottom() {
  DestroyBanner();
  bannerPlacement = BannerPlacement::Bottom;
  ShowBanner();
}

// Looks for a banner at any provider other than the one passed in; a null argument excludes
// nobody.
bool AdsManager::CheckBannerIsAvailable(const IAdsProvider* adProvider) {
  return FirstProvider("CheckBannerIsAvailable",
                       [adProvider](IAdsProvider& p) { return &p != adProvider && p.CheckBannerIsAvailable(); });
}

// Lets the other providers load a banner while the one passed in is skipped. They load only in the
// AutoInitialize state; in the other two states this call loads nothing.
void AdsManager::LoadBannerAd(const IAdsProvider* adProvider) {
  ForEachProvider("LoadBannerAD", [&](IAdsProvider& p) {
    if (&p == adProvider) DebugLog::Info("discarding the banner for  : " + p.Describe());
    else if (bannerInitState == BannerInitState::AutoInitialize) p.LoadBannerAD();
  });
}

void AdsManager::ShowRectBanner() {
  ForEachProvider("ShowRectBanner", [](IAdsProvider& p) { p.ShowRectBanner(); });
}

void AdsManager::HideRectBanner() {
  if (!Object().ActiveInHierarchy()) return;
  ForEachProvider("HideRectBanner", [](IAdsProvider& p) { p.HideRectBanner(); });
}

void AdsManager::LoadScene() {
  // The timer and the first app-open close both lead here; the salon's way in is
  // loaded once per launch, whichever comes first.
  if (sceneLoaded_) return;
  sceneLoaded_ = true;
  DebugLog::Info("Next Scene Loaded...");
  // Index 1 is the second scene of the build, so it exists only when the count is at least 2. With
  // a single scene the load is skipped, but the placements and the offline panel below are still
  // set up.
  if (GetWorld().Scenes().SceneCountInBuild() > 1) GetWorld().Scenes().Load(1);
  isSceneSwitchedForAppOpen = true;
  if (auto* admob = GetComponent<AdMobAdsProvider>()) admob->LoadAdsPlacements();
  if (internetConnectivityPanel) _internetConnectivityPanel = MakePanel(internetConnectivityPanel);
}

void AdsManager::LoadSceneOnAppOpenCloseOnStart() {
  if (splashSceneSwitch != SplashSceneSwitcher::Enable) return;
  // The ad closed before the splash timer ran out, so the pending timer is dropped and the scene
  // loads now.
  CancelCall("LoadScene");
  LoadScene();
}

void AdsManager::RunAppOpenCloseCallbacks() {
  // The list is emptied before anything runs, so each callback runs once, and one that adds
  // another callback neither disturbs this loop nor loses the new entry, which waits for the next
  // close. The clear is needed because a moved-from vector has no guaranteed content.
  auto callbacks = std::move(OnLoadSceneOnAppOpenCloseOnStart);
  OnLoadSceneOnAppOpenCloseOnStart.clear();
  for (const auto& callback : callbacks)
    if (callback) callback();
}

void AdsManager::OnConfigurationLoaded(const std::shared_ptr<RemoteConfigValues>& handle) {
  FirebaseRemoteConfigObject = handle;
  SetAdNetworkValues(handle, true);
  ReadConnectivitySwitch(handle);
}

void AdsManager::OnConfigurationUpdated(const std::shared_ptr<RemoteConfigValues>& handle) {
  SetAdNetworkValues(handle, false);
  ReadConnectivitySwitch(handle);
}

// Applies the configuration to the ad settings. A null handle leaves the network types as they
// are, resets the banner type and the replacement switch, and at start-up still goes on to start
// the ads.
void AdsManager::SetAdNetworkValues(const std::shared_ptr<RemoteConfigValues>& handle, bool startUp) {
  if (handle) {
    const std::pair<const std::string*, NetworkType*> networks[] = {
        {&bannerRemoteConfigId, &bannerNetworkType},
        {&rectBannerRemoteConfigId, &rectBannerNetworkType},
        {&interstitialRemoteConfigId, &interstitialNetworkType},
        {&rewardRemoteConfigId, &rewardedNetworkType},
        {&appOpenRemoteConfigId, &appOpenNetworkType},
    };
    for (const auto& [key, field] : networks) {
      if (!Has(*handle, *key)) continue;
      const std::optional<long long> value = handle->GetInt(*key);
      // An empty optional equals neither number, so the dereference is reached only with a value.
      // For example, 1 selects Admob and 0 selects None, while 2 leaves the field unchanged.
      if (value == 0 || value == 1) *field = static_cast<NetworkType>(*value);
    }
    // Unlike the network types, a missing key doesn't keep the old value here: the banner type
    // falls back to Banner.
    const bool adaptive = Has(*handle, adaptiveBannerRemoteConfigId) &&
                          handle->GetBool(adaptiveBannerRemoteConfigId).value_or(false);
    bannerType = adaptive ? BannerType::Adaptive : BannerType::Banner;
    canReplaceAppOpenAd = handle->GetBool(replaceAppOpenAdId).value_or(false);
  } else {
    bannerType = BannerType::Banner;
    canReplaceAppOpenAd = false;
  }
  if (startUp) InitializingAds();
}

void AdsManager::ReadConnectivitySwitch(const std::shared_ptr<RemoteConfigValues>& handle) {
  if (!handle || !Has(*handle, internetConnectivity)) return;
  // A key without a readable bool keeps the last known state instead of turning the check off.
  if (const std::optional<bool> wanted = handle->GetBool(internetConnectivity)) internetConnectivityState = *wanted;
}

void AdsManager::InitializingAds() {
  // The loaded event fires again on every retry of the configuration; only the first
  // run may touch the app-open state, or a later one would re-arm it in the middle of
  // an ad and reload the salon's way in mid-game.
  if (!initializedOnce_) {
    initializedOnce_ = true;
    engine::Ref<AdsManager> self(this);
    OnLoadSceneOnAppOpenCloseOnStart.push_back([self] {
      if (AdsManager* ads = self.Get()) ads->LoadSceneOnAppOpenCloseOnStart();
    });
    isReadyToShowAppOpen = true;
  }
  // While consent is required and not yet stored, the start stops here and OnConsentUser continues
  // it. The dialogue is remembered, so a repeated loaded event doesn't put a second one on top.
  if (userConsent == UserConsent::ShowConsent && GetWorld().Settings().GetInt(kConsentKey) == 0) {
    if (!consentShown_ && consentDialogue) {
      consentShown_ = MakePanel(consentDialogue);
      if (consentShown_) consentShown_->SetActive(true);
    }
    return;
  }
  InitializeAds();
}

void AdsManager::OnConsentUser(bool consentStatus, int userAge) {
  // A refusal stores nothing and starts nothing, so the consent key stays as it was and a later
  // launch can ask again.
  if (!consentStatus) return;
  if (!AccountSelected(true)) return;
  GetWorld().Settings().SetInt(kConsentKey, 1);
  _userAge = userAge;
  InitializeAds();
}

void AdsManager::InitializeAds() {
  // Both a repeated loaded event and the consent answer can lead here. The flag is set before the
  // maker runs, so a maker that throws isn't tried again, though providers added through
  // AddProvider are still started below.
  if (_isAllAdsProviderAdded) return;
  _isAllAdsProviderAdded = true;
  IAdsProvider* made = nullptr;
  if (makeProvider) {
    try {
      made = makeProvider(*this);
    } catch (const std::exception& error) {
      DebugLog::Error(std::string("AdsManager: the ad provider could not be made: ") + error.what());
    }
  } else {
    DebugLog::Info("AdsManager: no ad provider is set up for this build; ads stay off");
  }
  if (made) AddProvider(*made);
  StartRoutine(StartProviders());
}

// Starts providers in list order with a pause after each: with two, the second starts about 3
// seconds after the first. The copied list stays valid across the waits, and each Ref is checked
// on its turn because a provider may have gone meanwhile.
engine::Routine AdsManager::StartProviders() {
  const auto providers = _adsProviders;
  for (const engine::Ref<IAdsProvider>& entry : providers) {
    if (IAdsProvider* provider = entry.Get()) Ask(*provider, "Initialize", [](IAdsProvider& p) { p.Initialize(); });
    co_await engine::RealSeconds(kProviderStartGapSeconds);
  }
}

bool AdsManager::IsAppOpenAdReplacedWithStaticInterstitial() {
  return canReplaceAppOpenAd && GetWorld().Settings().GetInt(kFirstOpenKey) > 1;
}

void AdsManager::ShowStaticInterstitialForAppOpen(Outcome onComplete) {
  // One replacement at a time: only the first provider that has one shows it. Its
  // completion also ends a failed open, so the loading panel never stays over the game.
  IAdsProvider* provider = FirstProvider("CheckStaticInterstitialIsAvailable",
                                         [](IAdsProvider& p) { return p.CheckStaticInterstitialIsAvailable(); });
  // Leaves before the loading panel is shown, since no ad would follow to take it down. The
  // completion isn't called in this case.
  if (!provider) return;
  ShowLoadingPanel();
  const bool shown = Ask(*provider, "ShowStaticInterstitialAd",
                         [&](IAdsProvider& p) { return p.ShowStaticInterstitialAd(onComplete, {}, onComplete); });
  // Covers a provider that returned false or threw, so the completion runs even when the show
  // never began.
  if (!shown && onComplete) onComplete(kStaticInterstitialFailed);
}

void AdsManager::ShowLoadingPanel() {
  if (!canReplaceAppOpenAd) return;
  if (!_loadingPanelForAppOpenReplacement) {
    DebugLog::Info("loadingPanelForAppOpenReplacement is null");
    return;
  }
  _loadingPanelForAppOpenReplacement->SetActive(true);
  // Remembered so that HideLoadingForInterstitial still works if a configuration update clears
  // canReplaceAppOpenAd while the ad is up.
  loadingPanelShown_ = true;
}

void AdsManager::HideLoadingForInterstitial(const std::string&) {
  // A panel that was shown is hidden even if the switch turned off during the ad.
  if (!canReplaceAppOpenAd && !loadingPanelShown_) return;
  if (!_loadingPanelForAppOpenReplacement) {
    DebugLog::Info("loadingPanelForAppOpenReplacement is null");
    return;
  }
  StartRoutine(HideLoadingPanelSoon());
}

// The panel stays for another half second after the ad ends. App-open ads are allowed again and
// the panel is hidden before the close callbacks run, because those may load the next scene.
engine::Routine AdsManager::HideLoadingPanelSoon() {
  co_await engine::RealSeconds(kLoadingPanelHideSeconds);
  isReadyToShowAppOpen = true;
  if (engine::SceneObject* panel = _loadingPanelForAppOpenReplacement.Get()) panel->SetActive(false);
  loadingPanelShown_ = false;
  RunAppOpenCloseCallbacks();
}

void AdsManager::CheckInternetConnectionStatus() {
  const bool offline =
      internetConnectivityState && GetWorld().Platform().Reachability() == engine::NetworkReachability::NotReachable;
  // For this kind, served means the device was found offline with the switch on. With the switch
  // off, reachability isn't even asked and false is recorded.
  Record("connectivity", offline);
  if (offline) CallLater("ShowInternetConnectivityPanel", kOfflinePanelDelaySeconds);
}

void AdsManager::ShowInternetConnectivityPanel() {
  // The panel is created in LoadScene, so a call before that finds an empty Ref and does nothing.
  if (engine::SceneObject* panel = _internetConnectivityPanel.Get()) panel->SetActive(true);
}
