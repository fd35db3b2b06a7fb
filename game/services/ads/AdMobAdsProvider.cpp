/*
 * Runs one ad service for the game, from the consent question through start-up to loading, showing
 * and reloading ads. A consent answer leads to InitializeAds and then OnStarted, which loads what
 * the manager's placement asks for; a full-screen ad then passes through Load, OnLoaded, a show
 * and OnClosed, its texts, ids and delays coming from one table. Service callbacks that touch game
 * state are queued through Hand and run on the main thread. onScreen_ keeps a reload from
 * destroying the ad being shown, and isReadyToShowAppOpen is lowered for a show and raised again
 * by EnableAppOpenCheck.
 */
#include "game/services/ads/AdMobAdsProvider.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/debug_log.h"
#include "engine/world.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/MainThreadDispatcher.h"
#include "sdk/attribution_client.h"
#include "sdk/consent_client.h"

using engine::DebugLog;

namespace {
// Both prefixes go to Hand, which puts them before the text of an exception thrown by the queued
// work.
constexpr const char* kCrashPrevented = "[Admob] SolarEngine crash prevented: ";
constexpr const char* kLoadCallback = "[Admob LoadCallback] Exception: ";
// Used for both waits in ConsentAnswered: before starting the ads despite an error, and before
// asking for consent again.
constexpr double kConsentRetrySeconds = 3.0;

// For log lines only: the amount stays in micros, so 12500 micros in USD reads "12500 USD".
// TrackRevenue does its own conversion to whole units.
std::string Money(const sdk::AdValue& value) {
  return std::to_string(value.valueMicros) + " " + value.currencyCode;
}

// Seconds to wait, doubling with each failure up to 2^cap. With cap 2, failures 1, 2, 3 and 4 wait
// 2, 4, 4 and 4 s; with cap 4 the wait grows to 16 s. The cap also keeps the shift small however
// long the failures go on.
int Delay(int retries, int cap) { return 1 << std::min(cap, retries); }
}  // namespace

// What differs between the full-screen formats: their switch, identifiers, test unit,
// log texts and retry delays.
struct AdMobAdsProvider::Format {
  sdk::AdFormat sdkFormat;
  // The message name under which a retry is scheduled and looked up as pending; it must be spelled
  // as in Messages().
  const char* loadMessage;
  AdsManager::NetworkType AdsManager::*network;  // none: the format ignores the switch
  // Ids in order of use: app-open ads rotate through the list, the other formats take the first.
  std::vector<std::string> AdsManager::*ids;
  const char* testUnit;
  // Empty for app-open ads, because Load skips the "already loaded" check for them.
  const char* alreadyLoaded;
  const char* destroying;  // written when an unshowable ad is thrown away; may be empty
  const char* loading;
  const char* idEmpty;
  const char* failed;
  const char* unexpected;
  const char* loadingAfter;  // followed by the retry count; empty: not written
  const char* loadedWith;
  const char* event;  // "Interstitial ad", ...
  // Highest exponent for Delay when the service reported an error: 2 means at most 4 s, 4 at most
  // 16 s.
  int errorCap;
  // The same limit for an answer that brought neither an ad nor an error.
  int neitherCap;
  const char* paidPrefix;
};

// Looks up the row by the number of the kind, so the rows must stand in the order of Kind's
// values; a new kind needs its row at the matching place. The table is built once, and the
// references handed out stay valid.
const AdMobAdsProvider::Format& AdMobAdsProvider::FormatOf(Kind kind) {
  static const Format formats[] = {
      {sdk::AdFormat::Interstitial, "LoadInterstitialAD", &AdsManager::interstitialNetworkType,
       &AdsManager::admobInterstitialID, kTestInterstitial, "Interstitial Ad already loaded and ready to show...", "",
       "Loading interstitial ad.", "Interstitial ID is empty...", "Interstitial ad failed to load an ad with error : ",
       "Unexpected error: Interstitial load event fired with null ad and null error.",
       "Interstitial ad loading after : ", "Interstitial ad loaded with response : ", "Interstitial ad", 2, 2,
       kCrashPrevented},
      {sdk::AdFormat::Interstitial, "LoadStaticInterstitialAD", nullptr, &AdsManager::admobStaticInterstitialID,
       kTestInterstitial, "Interstitial Ad already loaded and ready to show...", "", "Loading static interstitial ad.",
       "Interstitial ID is empty...", "Static Interstitial ad failed to load an ad with error : ",
       "Unexpected error: Static Interstitial load event fired with null ad and null error.", "",
       "Static Interstitial ad loaded with response : ", "Static Interstitial ad", 4, 3, kCrashPrevented},
      {sdk::AdFormat::Rewarded, "LoadRewardedAD", &AdsManager::rewardedNetworkType, &AdsManager::admobRewardedID,
       kTestRewarded, "Rewarded Ad already loaded and ready to show...", "Destroying rewarded ad.",
       "Loading rewarded ad.", "Rewarded ID is empty...", "Rewarded ad failed to load an ad with error : ",
       "Unexpected error: Rewarded load event fired with null ad and null error.", "Rewarded ad loading after : ",
       "Rewarded ad loaded with response : ", "Rewarded ad", 4, 4, kCrashPrevented},
      {sdk::AdFormat::AppOpen, "LoadAppOpenAD", &AdsManager::appOpenNetworkType, &AdsManager::admobAppOpenID,
       kTestAppOpen, "", "", "Loading app open ad.", "App Open ID is empty...",
       "App open ad failed to load an ad with error : ",
       "Unexpected error: App open ad load event fired with  null ad and null error.", "App Open ad loading after : ",
       "App open ad loaded with response : ", "App open ad", 4, 4, kCrashPrevented},
  };
  return formats[static_cast<int>(kind)];
}

// Maps names to methods for delayed calls, on top of the base component's table. Every name this
// class passes to CallLater has an entry here, including the loadMessage texts of the format
// table, so renaming one means changing both places.
const engine::MessageTable& AdMobAdsProvider::Messages() const {
  static const engine::MessageTable table(
      &Component::Messages(),
      {engine::Message("Initialize", &AdMobAdsProvider::Initialize),
       engine::Message("InitializeAds", &AdMobAdsProvider::InitializeAds),
       engine::Message("LoadBannerAD", &AdMobAdsProvider::LoadBannerAD),
       engine::Message("LoadInterstitialAD", &AdMobAdsProvider::LoadInterstitialAD),
       engine::Message("LoadStaticInterstitialAD", &AdMobAdsProvider::LoadStaticInterstitialAD),
       engine::Message("LoadRewardedAD", &AdMobAdsProvider::LoadRewardedAD),
       engine::Message("LoadAppOpenAD", &AdMobAdsProvider::LoadAppOpenAD),
       engine::Message("SafelyTryShowAppOpenAd", &AdMobAdsProvider::SafelyTryShowAppOpenAd),
       engine::Message("EnableAppOpenCheck", &AdMobAdsProvider::EnableAppOpenCheck)});
  return table;
}

void AdMobAdsProvider::Wake() {
  // The service's answers come through the dispatcher; the services scene holds one,
  // and a provider on its own brings its own.
  if (GetWorld().FindAll<MainThreadDispatcher>().empty()) Object().AddComponent<MainThreadDispatcher>();
}

sdk::AdsClient& AdMobAdsProvider::Service() const { return GetWorld().Module<sdk::AdsClient>(); }

// Can be null when no manager is alive, so callers test it before use.
AdsManager* AdMobAdsProvider::Facade() const { return AdsManager::Instance.Get(); }

// Queues work for the main thread and passes it live references to the provider and the manager.
// If either is gone by the time the work runs, the work is dropped without a log line, so nothing
// that must happen regardless belongs in it.
void AdMobAdsProvider::Hand(engine::Ref<AdMobAdsProvider> self, const char* prefix, Work work) {
  // Any thread: only the queue is touched here; the handles are read on the main thread.
  MainThreadDispatcher::Enqueue([self = std::move(self), prefix, work = std::move(work)] {
    AdMobAdsProvider* provider = self.Get();
    AdsManager* ads = AdsManager::Instance.Get();
    // One let go this frame is as good as gone: nothing reaches it any more.
    if (!provider || !ads || provider->IsDestroyPending() || ads->IsDestroyPending()) return;
    // An exception from the work, such as one thrown by a game callback, ends here as a log line
    // and does not travel on into the dispatcher.
    try {
      work(*provider, *ads);
    } catch (const std::exception& error) {
      DebugLog::Error(std::string(prefix) + error.what());
    }
  });
}

// Wraps work as a callback without arguments, for events that carry none; events with a value or
// an error build their own lambda around Hand. Each firing passes on a copy of the work, so the
// same event may fire more than once.
std::function<void()> AdMobAdsProvider::OnMainThread(const char* prefix, Work work) {
  return [self = engine::Ref<AdMobAdsProvider>(this), prefix, work = std::move(work)] { Hand(self, prefix, work); };
}

// True when the manager assigns this format to AdMob. The static interstitial has no switch in its
// row, so for it a living manager is enough.
bool AdMobAdsProvider::Serves(Kind kind) const {
  const AdsManager* ads = Facade();
  const Format& format = FormatOf(kind);
  return ads && (!format.network || ads->*format.network == AdsManager::NetworkType::Admob);
}

// Returns a reference so that Load and OnLoaded can empty or replace the ad in place.
std::shared_ptr<sdk::FullScreenAd>& AdMobAdsProvider::Slot(Kind kind) {
  switch (kind) {
    case Kind::Interstitial: return _interstitialAd;
    case Kind::StaticInterstitial: return _staticInterstitialAd;
    case Kind::Rewarded: return _rewardedAd;
    case Kind::AppOpen: return _appOpenAd;
  }
  // Reached only with a value outside the enumeration; it keeps the function returning a valid
  // reference.
  return _interstitialAd;
}

// --- consent and start ---

void AdMobAdsProvider::Initialize() {
  // Also the target of the delayed retry in ConsentAnswered, so it may run several times before
  // ads start.
  AdsManager* ads = Facade();
  if (!ads) return;
  if (ads->enableAdmobTestAds) DebugLog::Info("<color=red> Test Ads Enabled for Admob</color>");
  const engine::Ref<AdMobAdsProvider> self(this);
  GetWorld().Module<sdk::ConsentClient>().RequestConsentInfoUpdate(
      {false}, [self](std::optional<sdk::FormError> error) {
        // The callback holds a handle, not a plain pointer: the answer can arrive after this
        // component has been destroyed, and Hand then drops it.
        Hand(self, kLoadCallback, [error](AdMobAdsProvider& p, AdsManager&) { p.OnConsentInfo(error); });
      });
}

// Second step of the consent flow. An error in the information update skips the form and goes
// straight to ConsentAnswered; otherwise the form's own result ends there.
void AdMobAdsProvider::OnConsentInfo(const std::optional<sdk::FormError>& error) {
  if (error) {
    ConsentAnswered(error, "Error from OnConsentInfoUpdated Method start : ");
    return;
  }
  const engine::Ref<AdMobAdsProvider> self(this);
  GetWorld().Module<sdk::ConsentClient>().LoadAndShowConsentFormIfRequired([self](std::optional<sdk::FormError> form) {
    Hand(self, kLoadCallback, [form](AdMobAdsProvider& p, AdsManager&) {
      p.ConsentAnswered(form, "Error From Load and Show Form Method: ");
    });
  });
}

void AdMobAdsProvider::ConsentAnswered(const std::optional<sdk::FormError>& error, const char* prefix) {
  if (error) DebugLog::Error(prefix + error->message);
  // Ads start only when they may be requested (an earlier run's answer counts); when
  // they may not and the service erred, the consent is asked again a little later.
  if (GetWorld().Module<sdk::ConsentClient>().CanRequestAds()) {
    // Requests are allowed here despite the error, so the start is put off by 3 s, not given up.
    // If another call has begun the start by then, the guard in InitializeAds makes this one do
    // nothing.
    if (error) CallLater("InitializeAds", kConsentRetrySeconds);
    else InitializeAds();
  } else if (error) {
    // Starts the whole consent flow again. When requests are not allowed and there was no error,
    // no branch applies and nothing more is scheduled.
    CallLater("Initialize", kConsentRetrySeconds);
  }
}

void AdMobAdsProvider::InitializeAds() {
  // The two flags cover the time after a successful start and the time while the service is still
  // answering, so repeated calls start it once.
  if (_isInitialized || initializing_) return;
  AdsManager* ads = Facade();
  if (!ads) return;
  // Set after the manager check, so a call made without a manager leaves the way open for a later
  // one.
  initializing_ = true;
  // Called before the service is started, so loading the next scene does not wait for the ad
  // service's answer.
  if (ads->StartLoadingNextScene) ads->StartLoadingNextScene();
  sdk::AdsClient& service = Service();
  service.SetIosAppPauseOnBackground(true);
  service.SetRaiseAdEventsOnMainThread(true);
  service.SetRequestConfiguration({});
  DebugLog::Info("Google Mobile Ads Initializing.");
  const engine::Ref<AdMobAdsProvider> self(this);
  service.Initialize([self](std::optional<std::string> status) {
    Hand(self, kLoadCallback, [status](AdMobAdsProvider& p, AdsManager& facade) { p.OnStarted(status, facade); });
  });
}

// An empty status means the start failed: _isInitialized stays false and no ad is loaded. On
// success the placement decides which formats begin loading.
void AdMobAdsProvider::OnStarted(const std::optional<std::string>& status, AdsManager& ads) {
  if (!status) {
    DebugLog::Error("Google Mobile Ads initialization failed.");
    return;
  }
  _isInitialized = true;
  DebugLog::Info("Google Mobile Ads initialization complete.");
  switch (ads.admobAdPlacement) {
    case AdsManager::AdmobAdPlacements::AppOpenPlacement: LoadAppOpenAD(); break;
    case AdsManager::AdmobAdPlacements::RewardedPlacement: LoadRewardedAD(); break;
    case AdsManager::AdmobAdPlacements::AllPlacements:
      LoadRewardedAD();
      LoadInterstitialAD();
      LoadStaticInterstitialAD();
      LoadAppOpenAD();
      // Only creates the rectangle's view; its first ad is requested later by ShowRectBanner. The
      // ordinary banner is not part of this list and is loaded through LoadAdsPlacements or on
      // demand.
      LoadRectBanner();
      break;
    case AdsManager::AdmobAdPlacements::None: break;
  }
}

// Despite its general name it loads just the ordinary banner, and only once the service has
// started, with all placements chosen and the banner not disabled.
void AdMobAdsProvider::LoadAdsPlacements() {
  AdsManager* ads = Facade();
  if (_isInitialized && ads && ads->admobAdPlacement == AdsManager::AdmobAdPlacements::AllPlacements &&
      ads->bannerInitState != AdsManager::BannerInitState::Disable)
    LoadBannerAD();
}

// --- full-screen loads ---

void AdMobAdsProvider::LoadInterstitialAD() { Load(Kind::Interstitial); }
void AdMobAdsProvider::LoadStaticInterstitialAD() { Load(Kind::StaticInterstitial); }
void AdMobAdsProvider::LoadRewardedAD() { Load(Kind::Rewarded); }
void AdMobAdsProvider::LoadAppOpenAD() { Load(Kind::AppOpen); }

// Gives the failure counter of a format by reference, so OnLoaded can raise or reset it whatever
// the kind.
int& AdMobAdsProvider::Retries(Kind kind) {
  switch (kind) {
    case Kind::Interstitial: return _interstitialRetryAttempt;
    case Kind::StaticInterstitial: return _staticInterstitialRetryAttempt;
    case Kind::Rewarded: return _rewardedRetryAttempt;
    case Kind::AppOpen: return _appOpenRetryAttempt;
  }
  return _interstitialRetryAttempt;
}

// Shared by the four formats. It leaves early when the format is served elsewhere, is already
// loading or has a usable ad; otherwise it clears the slot, picks an id and asks the service,
// whose answer reaches OnLoaded.
void AdMobAdsProvider::Load(Kind kind) {
  AdsManager* ads = Facade();
  if (!ads || !Serves(kind)) return;
  const Format& format = FormatOf(kind);
  std::shared_ptr<sdk::FullScreenAd>& slot = Slot(kind);
  // One load or pending retry per format: asking again meanwhile changes nothing.
  if (loading_[static_cast<int>(kind)] || IsCallPending(format.loadMessage)) return;
  // App-open ads are left out of this check, so loading one again replaces even a usable ad and
  // moves on to the next id.
  if (slot && kind != Kind::AppOpen && slot->CanShowAd()) {
    DebugLog::Info(format.alreadyLoaded);
    return;
  }
  // An unshowable ad is thrown away first, but never the one on screen: its close
  // must still come.
  if (slot && slot != onScreen_) {
    if (*format.destroying) DebugLog::Info(format.destroying);
    slot->Destroy();
  }
  // The ad on screen keeps its place in the slot until OnLoaded puts the new one there.
  if (slot != onScreen_) slot.reset();
  DebugLog::Info(format.loading);
  const std::vector<std::string>& ids = ads->*format.ids;
  // No retry is scheduled here, since waiting would not fill the list. The check comes before the
  // test unit is chosen, so test ads too need at least one id in the list.
  if (ids.empty()) {
    DebugLog::Info(format.idEmpty);
    return;
  }
  // With three ids the app-open index gives 0, 1, 2 and then 0 again. The remainder keeps the
  // index in range even if the list has become shorter since the index was set.
  const size_t tier = kind == Kind::AppOpen ? static_cast<size_t>(_appOpenTierIndex) % ids.size() : 0;
  const std::string unit = ads->enableAdmobTestAds ? format.testUnit : ids[tier];
  // Stays set until OnLoaded runs, which keeps a second request for this format from starting
  // meanwhile.
  loading_[static_cast<int>(kind)] = true;
  const engine::Ref<AdMobAdsProvider> self(this);
  Service().Load(format.sdkFormat, unit,
                 [self, kind](std::shared_ptr<sdk::FullScreenAd> ad, std::optional<sdk::AdError> error) {
                   Hand(self, kLoadCallback,
                        [kind, ad, error](AdMobAdsProvider& p, AdsManager&) { p.OnLoaded(kind, ad, error); });
                 });
}

// Ends a load. A failure counts up and schedules the same load again; a success fills the slot,
// attaches the event handlers and, for app-open ads, decides whether this one is the start-up ad.
void AdMobAdsProvider::OnLoaded(Kind kind, const std::shared_ptr<sdk::FullScreenAd>& ad,
                                const std::optional<sdk::AdError>& error) {
  const Format& format = FormatOf(kind);
  // Cleared on both paths, as the retry would otherwise be turned away by the guard in Load.
  loading_[static_cast<int>(kind)] = false;
  int& retries = Retries(kind);
  if (!ad) {
    if (error) DebugLog::Error(format.failed + error->message);
    else DebugLog::Error(format.unexpected);
    // Counted before the delay is worked out, so the first failure waits 2 s and not 1 s. A static
    // interstitial with errors then waits 4, 8 and 16 s; without an error its cap of 3 stops at 8
    // s.
    ++retries;
    const int delay = Delay(retries, error ? format.errorCap : format.neitherCap);
    CallLater(format.loadMessage, delay);
    // The number logged is the delay in seconds for rewarded ads and the failure count for the
    // others; the static interstitial's text is empty, so it logs nothing.
    if (*format.loadingAfter)
      DebugLog::Info(format.loadingAfter + std::to_string(kind == Kind::Rewarded ? delay : retries));
    return;
  }
  const auto response = ad->GetResponseInfo();
  DebugLog::Info(format.loadedWith + (response ? response->text : std::string()));
  std::shared_ptr<sdk::FullScreenAd>& slot = Slot(kind);
  // Frees an older ad that was still in the slot, but spares the one on screen, whose close event
  // is still awaited.
  if (slot && slot != ad && slot != onScreen_) slot->Destroy();
  slot = ad;
  if (kind != Kind::AppOpen) retries = 0;
  AdsManager* ads = Facade();
  // The next id is chosen after a success only, so a retry after a failure asks for the same one.
  // With two ids the index goes 0, 1, 0.
  if (kind == Kind::AppOpen && ads && !ads->admobAppOpenID.empty())
    _appOpenTierIndex = (_appOpenTierIndex + 1) % static_cast<int>(ads->admobAppOpenID.size());
  Register(kind, ad);
  if (kind != Kind::AppOpen || !ads) return;
  // The first app-open ad to arrive before the scene was switched is shown half a second later,
  // once per provider. Any other app-open load empties the manager's list of start-up close
  // callbacks.
  if (!_showAppOpenOnFirstOpen && !ads->isSceneSwitchedForAppOpen) {
    _showAppOpenOnFirstOpen = true;
    CallLater("SafelyTryShowAppOpenAd", 0.5);
  } else {
    ads->OnLoadSceneOnAppOpenCloseOnStart.clear();
  }
}

// Attaches the handlers that carry an ad's events back to this provider. They hold the ad weakly:
// a shared pointer kept in the ad's own events would keep the ad alive for good.
void AdMobAdsProvider::Register(Kind kind, const std::shared_ptr<sdk::FullScreenAd>& ad) {
  const Format& format = FormatOf(kind);
  const std::string event = format.event;
  const engine::Ref<AdMobAdsProvider> self(this);
  const std::weak_ptr<sdk::FullScreenAd> weak = ad;
  ad->events.onPaid = [self, event, weak](sdk::AdValue value) {
    DebugLog::Info(event + " paid " + Money(value) + ".");
    const auto paid = weak.lock();
    // The response is read now and not in the queued work, because the ad may be gone by the time
    // that runs. If it is gone already, the revenue is recorded without a network name.
    const auto response = paid ? paid->GetResponseInfo() : std::nullopt;
    Hand(self, kCrashPrevented, [value, response](AdMobAdsProvider& p, AdsManager&) { p.TrackRevenue(value, response); });
  };
  ad->events.onImpression = OnMainThread(kLoadCallback, [event](AdMobAdsProvider&, AdsManager&) {
    DebugLog::Info(event + " recorded an impression.");
  });
  // Runs directly on the calling thread, which is possible because it only writes a log line and
  // touches no component.
  ad->events.onClicked = [event] { DebugLog::Info(event + " was clicked."); };
  ad->events.onOpened = OnMainThread(kLoadCallback, [event](AdMobAdsProvider&, AdsManager&) {
    DebugLog::Info(event + " full screen content opened.");
  });
  // The weak handle is locked when the work runs, so OnClosed gets null for an ad that no longer
  // exists and must cope with it.
  ad->events.onClosed = OnMainThread(kind == Kind::AppOpen ? kCrashPrevented : kLoadCallback,
                                     [kind, weak](AdMobAdsProvider& p, AdsManager& ads) { p.OnClosed(kind, weak.lock(), ads); });
  ad->events.onFailedToOpen = [self, kind](sdk::AdError error) {
    Hand(self, kLoadCallback, [kind, error](AdMobAdsProvider& p, AdsManager&) { p.OnFailedToOpen(kind, error); });
  };
}

// --- shows ---

bool AdMobAdsProvider::ShowInterstitialAd(Outcome onComplete, Outcome onSkipped, Outcome onFailed) {
  // False means nothing was put on screen and none of the three outcomes will be called, so the
  // caller has to carry on by itself.
  if (!Serves(Kind::Interstitial)) return false;
  if (!Ready(_interstitialAd)) {
    // A miss starts a load, so a later request has a chance of finding an ad.
    LoadInterstitialAD();
    return false;
  }
  return ShowFullScreen(Kind::Interstitial, "Showing Interstitial AD", std::move(onComplete), std::move(onSkipped),
                        std::move(onFailed));
}

// Unlike the ordinary interstitial, it checks no network switch, and a miss does not start a load.
bool AdMobAdsProvider::ShowStaticInterstitialAd(Outcome onComplete, Outcome onSkipped, Outcome onFailed) {
  if (!Ready(_staticInterstitialAd)) return false;
  return ShowFullScreen(Kind::StaticInterstitial, "Showing Static Interstitial AD", std::move(onComplete),
                        std::move(onSkipped), std::move(onFailed));
}

// The slot must hold an ad, since it is used without a check; both callers test Ready first.
bool AdMobAdsProvider::ShowFullScreen(Kind kind, const char* line, Outcome onComplete, Outcome onSkipped,
                                      Outcome onFailed) {
  // Stored before Show, because OnClosed and OnFailedToOpen fetch them from here. Both
  // interstitial kinds share this one set.
  _onCompleteInterstitialAdCallBack = std::move(onComplete);
  _onSkippedInterstitialAdCallBack = std::move(onSkipped);
  _onFailedInterstitialAdCallBack = std::move(onFailed);
  // Closing a full-screen ad can return focus to the application; with the flag down,
  // OnApplicationFocus does not answer that with an app-open ad.
  if (AdsManager* ads = Facade()) ads->isReadyToShowAppOpen = false;
  DebugLog::Info(line);
  // Recorded before Show, so the shared pointer holds the ad and Load leaves it alone until it
  // closes or fails.
  onScreen_ = Slot(kind);
  onScreen_->Show();
  return true;
}

// Only the completion outcome is used; it is called when the reward is earned, not when the ad
// closes.
bool AdMobAdsProvider::ShowRewardedAd(Outcome onComplete, Outcome, Outcome) {
  if (!Serves(Kind::Rewarded)) return false;
  if (!Ready(_rewardedAd)) {
    DebugLog::Error("Rewarded ad is not ready yet.");
    LoadRewardedAD();
    return false;
  }
  if (AdsManager* ads = Facade()) ads->isReadyToShowAppOpen = false;
  // Both flags start afresh for each showing; left over from the last one, they would let
  // AfterRewardedAd act on the first event alone.
  rewardEarned_ = false;
  rewardedClosed_ = false;
  onScreen_ = _rewardedAd;
  const engine::Ref<AdMobAdsProvider> self(this);
  _rewardedAd->Show([self, onComplete](sdk::Reward) {
    Hand(self, kLoadCallback, [onComplete](AdMobAdsProvider& p, AdsManager&) {
      if (onComplete) onComplete("Rewarded Completed");
      p.rewardEarned_ = true;
      p.AfterRewardedAd();
    });
  });
  return true;
}

// App-open ads come back 2 s after the later of the reward and the close, so a player
// who stays on the video after the reward gets none the moment he closes it.
void AdMobAdsProvider::AfterRewardedAd() {
  // Called on the reward and on the close, in either order; the second of them schedules the
  // check. With the reward at 10 s and the close at 25 s, app-open ads return at 27 s.
  if (rewardEarned_ && rewardedClosed_) CallLater("EnableAppOpenCheck", 2.0);
}

// Ends a showing: frees the on-screen mark, tells the waiting caller and schedules the return of
// app-open ads.
void AdMobAdsProvider::OnClosed(Kind kind, const std::shared_ptr<sdk::FullScreenAd>& ad, AdsManager& ads) {
  const Format& format = FormatOf(kind);
  DebugLog::Info(std::string(format.event) + " full screen content closed.");
  // Must come before the reload at the end of the app-open case, for Load destroys only an ad that
  // is not marked as on screen. A late close of another ad leaves the mark in place.
  if (ad && ad == onScreen_) onScreen_.reset();
  switch (kind) {
    case Kind::Interstitial:
    case Kind::StaticInterstitial: {
      // Taken out and cleared before it is called: if the callback shows another interstitial, the
      // outcomes stored for that one are not wiped afterwards.
      const Outcome complete = std::move(_onCompleteInterstitialAdCallBack);
      ClearShowCallbacks();
      if (complete) complete(kind == Kind::Interstitial ? "Interstitial Shown" : "Static Interstitial Shown");
      // Besides raising the flag, this check loads the next interstitials when all placements are
      // in use.
      CallLater("EnableAppOpenCheck", 1.0);
      break;
    }
    case Kind::Rewarded:
      rewardedClosed_ = true;
      AfterRewardedAd();
      break;
    case Kind::AppOpen:
      CallLater("EnableAppOpenCheck", 1.0);
      ads.RunAppOpenCloseCallbacks();
      // App-open ads are reloaded here because EnableAppOpenCheck reloads the other full-screen
      // formats but not this one.
      LoadAppOpenAD();
      break;
  }
}

void AdMobAdsProvider::OnFailedToOpen(Kind kind, const sdk::AdError& error) {
  DebugLog::Error(std::string(FormatOf(kind).event) + " failed to open full screen content with error : " +
                  error.message);
  onScreen_.reset();
  // Rewarded and app-open ads store no outcomes here, so a log line and the freed mark are all
  // they need.
  if (kind != Kind::Interstitial && kind != Kind::StaticInterstitial) return;
  // Same order as in OnClosed: take, clear, then call, so a callback may start a new show.
  const Outcome failed = std::move(_onFailedInterstitialAdCallBack);
  ClearShowCallbacks();
  if (failed) failed(kind == Kind::Interstitial ? "Interstitial Failed To Show" : "Static Interstitial Failed To Show");
}

// Drops the three together, since one showing ends in one outcome; callers move out the one they
// need first. It also releases whatever the callbacks had captured.
void AdMobAdsProvider::ClearShowCallbacks() {
  _onCompleteInterstitialAdCallBack = nullptr;
  _onFailedInterstitialAdCallBack = nullptr;
  _onSkippedInterstitialAdCallBack = nullptr;
}

// These three checks only look: unlike a show request, they never start a load.
bool AdMobAdsProvider::CheckInterstitialIsAvailable() { return Serves(Kind::Interstitial) && Ready(_interstitialAd); }
bool AdMobAdsProvider::CheckRewardIsAvailable() { return Serves(Kind::Rewarded) && Ready(_rewardedAd); }
bool AdMobAdsProvider::CheckStaticInterstitialIsAvailable() { return Ready(_staticInterstitialAd); }

void AdMobAdsProvider::TrackRevenue(const sdk::AdValue& value, const std::optional<sdk::ResponseInfo>& response) {
  // A network that names no adapter still paid: the record goes with an empty name,
  // and the amount keeps its full precision.
  const std::string network = response && response->loadedAdapterSourceName ? *response->loadedAdapterSourceName : "";
  // Micros become currency units: 12500 gives 0.0125. The cast to double matters, as whole-number
  // division would turn this into 0.
  GetWorld().Module<sdk::AttributionClient>().TrackAdRevenue(
      {"admob_sdk", static_cast<double>(value.valueMicros) / 1000000.0, value.currencyCode, network});
}

// Ends the pause after a full-screen ad: app-open ads may appear again and, with all placements in
// use, the banner returns and the used-up formats are refilled.
void AdMobAdsProvider::EnableAppOpenCheck() {
  DebugLog::Info("MY LOG: Activating App Open Check");
  AdsManager* ads = Facade();
  if (!ads) return;
  ads->isReadyToShowAppOpen = true;
  if (ads->admobAdPlacement != AdsManager::AdmobAdPlacements::AllPlacements) return;
  ads->ShowBanner();
  // These calls cost little when nothing is missing, since Load returns at once for a usable ad or
  // a load already under way.
  LoadRewardedAD();
  LoadInterstitialAD();
  LoadStaticInterstitialAD();
}

// --- app-open ads ---

void AdMobAdsProvider::OnApplicationFocus(bool focused) {
  AdsManager* ads = Facade();
  if (!focused || !ads || !ads->isReadyToShowAppOpen) return;
  DebugLog::Info("Tobix: Inside Application Focus...");
  // The first focus gained while the flag is up counts as the launch and shows nothing. Focus
  // gained while the flag is down returns earlier and is not counted.
  if (!_hasAppBeenLaunchedOnce) {
    _hasAppBeenLaunchedOnce = true;
    return;
  }
  DebugLog::Info("Tobix: Inside Application Focus after cold start...");
  CallLater("SafelyTryShowAppOpenAd", 0.5);
}

// Target of the delayed calls. It tests the flag again because another full-screen ad may have
// started during the half second since scheduling.
void AdMobAdsProvider::SafelyTryShowAppOpenAd() {
  try {
    AdsManager* ads = Facade();
    if (!ads || !ads->isReadyToShowAppOpen) return;
    if (Ready(_appOpenAd)) ShowAppOpenAD();
    else DebugLog::Info("AppOpenAd not ready.");
  } catch (const std::exception& error) {
    DebugLog::Error(std::string("[AdMob] Error trying to show AppOpenAd: ") + error.what());
  }
}

void AdMobAdsProvider::ShowAppOpenAD() {
  AdsManager* ads = Facade();
  if (!ads || !Serves(Kind::AppOpen)) return;
  if (ads->IsAppOpenAdReplacedWithStaticInterstitial() && ads->isReadyToShowAppOpen) {
    DebugLog::Info("AppOpen ad replaced with static Interstitial...");
    // The outcome can come after the manager is gone, so the callback keeps a handle and looks it
    // up again before use.
    const engine::Ref<AdsManager> facade(ads);
    ads->ShowStaticInterstitialForAppOpen([facade](const std::string& outcome) {
      if (AdsManager* live = facade.Get()) live->HideLoadingForInterstitial(outcome);
    });
    ads->isReadyToShowAppOpen = false;
    return;
  }
  if (ads->isReadyToShowAppOpen && Ready(_appOpenAd)) {
    // Lowered before Show, so regaining focus from this ad does not ask for another; OnClosed has
    // it raised again 1 s after the close.
    ads->isReadyToShowAppOpen = false;
    DebugLog::Info("Showing App Open AD");
    // The banner comes back through EnableAppOpenCheck after the close, when all placements are in
    // use.
    ads->HideBanner();
    onScreen_ = _appOpenAd;
    _appOpenAd->Show();
    return;
  }
  LoadAppOpenAD();
  DebugLog::Error("App open ad is not ready yet.");
}

// --- banners ---

void AdMobAdsProvider::LoadBannerAD() {
  AdsManager* ads = Facade();
  if (!ads || ads->bannerNetworkType != AdsManager::NetworkType::Admob) return;
  // A second call during a load or before a scheduled retry would destroy the view still being
  // waited for, so it does nothing.
  if (bannerLoading_ || IsCallPending("LoadBannerAD")) return;
  const std::string unit = ads->enableAdmobTestAds ? kTestBanner : ads->admobBannerID;
  // Each load builds a new view, so the old one is destroyed before its pointer is replaced.
  if (_bannerView) _bannerView->Destroy();
  const sdk::AdSize size =
      ads->bannerType == AdsManager::BannerType::Banner ? sdk::AdSize::Banner : sdk::AdSize::AnchoredAdaptive;
  const sdk::AdPosition position =
      ads->bannerPlacement == AdsManager::BannerPlacement::Top ? sdk::AdPosition::Top : sdk::AdPosition::Bottom;
  _bannerView = Service().CreateBannerView(unit, size, position);
  // Handlers are attached before Load, so no answer can come before someone listens.
  RegisterBanner(_bannerView, false);
  DebugLog::Info("Loading banner ad.");
  bannerLoading_ = true;
  _bannerView->Load();
}

// Serves both banners. The ordinary one keeps a loading flag, hides itself when started by hand
// and retries after failures; the rectangle just notes that it has loaded.
void AdMobAdsProvider::RegisterBanner(const std::shared_ptr<sdk::BannerView>& view, bool rect) {
  const engine::Ref<AdMobAdsProvider> self(this);
  const std::weak_ptr<sdk::BannerView> weak = view;
  view->events.onLoaded = OnMainThread(rect ? kCrashPrevented : kLoadCallback, [rect, weak](AdMobAdsProvider& p, AdsManager& ads) {
    const auto loaded = weak.lock();
    const auto response = loaded ? loaded->GetResponseInfo() : std::nullopt;
    DebugLog::Info("Banner view loaded an ad with response : " + (response ? response->text : std::string()));
    if (rect) {
      p._rectBannerLoaded = true;
      return;
    }
    p.bannerLoading_ = false;
    if (ads.bannerInitState == AdsManager::BannerInitState::ManualInitialize) {
      DebugLog::Info("Hide Banner on load for manual initialization...");
      // In manual mode the loaded banner stays hidden until something asks to show it.
      if (loaded) loaded->Hide();
    }
    p._isBannerLoaded = true;
    // Back to 5 s, so failures after a success start again from the short wait.
    p._bannerRetryAttempt = 5;
  });
  view->events.onLoadFailed = [self, rect](sdk::AdError error) {
    Hand(self, kLoadCallback, [rect, error](AdMobAdsProvider& p, AdsManager&) {
      DebugLog::Error("Banner view failed to load an ad with error : " + error.message);
      // The rectangle gets no timed retry; if it has not loaded yet, the next ShowRectBanner asks
      // again.
      if (rect) return;
      p.bannerLoading_ = false;
      // The current wait is used first and doubled afterwards: after a success, failures wait 5,
      // 10, 20, 40 and then 60 s each.
      p.CallLater("LoadBannerAD", p._bannerRetryAttempt);
      DebugLog::Error("Banner view loading after : " + std::to_string(p._bannerRetryAttempt) + " seconds");
      p._bannerRetryAttempt = std::min(60, p._bannerRetryAttempt * 2);
    });
  };
  view->events.onPaid = [self, rect, weak](sdk::AdValue value) {
    DebugLog::Info("Banner view paid " + Money(value) + ".");
    const auto paid = weak.lock();
    const auto response = paid ? paid->GetResponseInfo() : std::nullopt;
    Hand(self, rect ? kCrashPrevented : kLoadCallback,
         [value, response](AdMobAdsProvider& p, AdsManager&) { p.TrackRevenue(value, response); });
  };
  view->events.onImpression = OnMainThread(kLoadCallback, [](AdMobAdsProvider&, AdsManager&) {
    DebugLog::Info("Banner view recorded an impression.");
  });
  view->events.onClicked = [] { DebugLog::Info("Banner view was clicked."); };
  view->events.onOpened = OnMainThread(kLoadCallback, [](AdMobAdsProvider&, AdsManager&) {
    DebugLog::Info("Banner view full screen content opened.");
  });
  view->events.onClosed = OnMainThread(kLoadCallback, [](AdMobAdsProvider&, AdsManager&) {
    DebugLog::Info("Banner view full screen content closed.");
  });
}

// True means a view exists and was told to show, even if its ad is still loading. Without a view
// it starts a load and returns false; the outcomes are not called either way.
bool AdMobAdsProvider::ShowBannerAd(Outcome, Outcome, Outcome) {
  AdsManager* ads = Facade();
  if (!ads || ads->bannerNetworkType != AdsManager::NetworkType::Admob) return false;
  if (_bannerView) {
    DebugLog::Info("Showing banner Ad now ....");
    _bannerView->Show();
    return true;
  }
  DebugLog::Info("Banner Ad is not loaded now loading...");
  LoadBannerAD();
  return false;
}

bool AdMobAdsProvider::BannerServed() const {
  const AdsManager* ads = Facade();
  return ads && ads->bannerNetworkType == AdsManager::NetworkType::Admob;
}

void AdMobAdsProvider::HideBanner() {
  if (BannerServed() && _bannerView) _bannerView->Hide();
}

// Brings back a hidden banner; unlike ShowBannerAd, it creates nothing when there is no view.
void AdMobAdsProvider::ShowHideBanner() {
  if (BannerServed() && _bannerView) _bannerView->Show();
}

void AdMobAdsProvider::DestroyBanner() {
  if (!BannerServed()) return;
  _isBannerLoaded = false;
  if (_bannerView) _bannerView->Destroy();
  // With the pointer empty, the next ShowBannerAd builds a new view and does not show a destroyed
  // one.
  _bannerView.reset();
  DebugLog::Info("Banner is destroyed");
}

bool AdMobAdsProvider::CheckBannerIsAvailable() { return BannerServed() && _isBannerLoaded; }

bool AdMobAdsProvider::RectBannerServed() const {
  const AdsManager* ads = Facade();
  return ads && ads->rectBannerNetworkType == AdsManager::NetworkType::Admob;
}

// Creates the rectangle's view and attaches its handlers without requesting an ad, so the first
// ShowRectBanner does that.
void AdMobAdsProvider::LoadRectBanner() {
  if (!RectBannerServed()) return;
  // The manager can be used without a check because RectBannerServed has just found it.
  AdsManager& ads = *Facade();
  if (ads.admobRectBannerID.empty() && !ads.enableAdmobTestAds) {
    DebugLog::Info("Rect Banner ID is empty");
    return;
  }
  DebugLog::Info("Creating Rect banner view");
  if (_rectBannerView) {
    DebugLog::Info("Destroying Rect banner view.");
    _rectBannerView->Destroy();
  }
  const std::string unit = ads.enableAdmobTestAds ? kTestRectBanner : ads.admobRectBannerID;
  using Placement = AdsManager::RectBannerPlacement;
  if (ads.rectBannerPlacement == Placement::Custom) {
    // The view takes whole coordinates, so the casts drop any fraction.
    _rectBannerView = Service().CreateBannerView(unit, sdk::AdSize::MediumRectangle,
                                                 static_cast<int>(ads.rectBannerCustomPosition.first),
                                                 static_cast<int>(ads.rectBannerCustomPosition.second));
  } else {
    // Indexed by the placement's number, so the order must follow the values of
    // RectBannerPlacement. Custom has no entry and is dealt with above.
    static const sdk::AdPosition positions[] = {sdk::AdPosition::TopLeft,    sdk::AdPosition::Top,
                                                sdk::AdPosition::TopRight,   sdk::AdPosition::Center,
                                                sdk::AdPosition::BottomLeft, sdk::AdPosition::Bottom,
                                                sdk::AdPosition::BottomRight};
    _rectBannerView = Service().CreateBannerView(unit, sdk::AdSize::MediumRectangle,
                                                 positions[static_cast<int>(ads.rectBannerPlacement)]);
  }
  RegisterBanner(_rectBannerView, true);
}

// Shows the rectangle once an ad has been loaded; until then, each call asks the view to load.
void AdMobAdsProvider::ShowRectBanner() {
  if (!RectBannerServed()) return;
  if (_rectBannerLoaded && _rectBannerView) {
    DebugLog::Info("Showing Loaded Rect banner ad.");
    _rectBannerView->Show();
    return;
  }
  DebugLog::Info("Loading Rect banner ad.");
  if (_rectBannerView) _rectBannerView->Load();
}

void AdMobAdsProvider::HideRectBanner() {
  if (RectBannerServed() && _rectBannerView) _rectBannerView->Hide();
}
