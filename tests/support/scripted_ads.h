#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/world.h"
#include "game/scenes/AdsFacade.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/IAdsProvider.h"

namespace testing_support {

// An ad provider whose answers a test sets: which formats are ready, how each show
// ends, and an operation that throws. It notes every call the facade makes, in order.
class ScriptedAds : public IAdsProvider {
 public:
  enum class Ending { Complete, Skip, Fail };

  bool interstitialReady = true;
  bool staticInterstitialReady = true;
  bool rewardedReady = true;
  bool bannerReady = false;
  Ending ending = Ending::Complete;
  // The name of an operation that throws when called, as an unsupported one would.
  std::string raising;
  std::vector<std::string> shown;  // "interstitial", "static interstitial" or "rewarded", in order
  std::vector<std::string> calls;  // every operation the facade called, in order
  // With this set a show's ending waits for EndHeld, as an ad on screen would.
  bool holdEndings = false;

  void EndHeld() {
    auto held = std::move(held_);
    held_.clear();
    for (const auto& ending : held) ending();
  }

  // The live facade, made with a store account when the test has none yet.
  static AdsManager& Facade() {
    if (!AdsManager::Instance) {
      engine::World& world = engine::World::Current();
      world.Build([&] { BuildAdsFacade(world.CreateObject("AdsManager")).accountName = AdsManager::Account::GooglePlay; },
                  nullptr);
    }
    return *AdsManager::Instance;
  }

  // Puts a fresh scripted provider in the live facade's routing list, in place of the
  // scripted one installed before.
  template <class Provider = ScriptedAds>
  static Provider* Install() {
    AdsManager& facade = Facade();
    std::erase_if(facade._adsProviders, [&](const engine::Ref<IAdsProvider>& entry) {
      auto* scripted = dynamic_cast<ScriptedAds*>(entry.Get());
      if (scripted) facade.GetWorld().Destroy(*scripted);
      return scripted != nullptr;
    });
    auto& provider = facade.Object().AddComponent<Provider>();
    facade.AddProvider(provider);
    return &provider;
  }

  void Initialize() override { Note("Initialize"); }
  bool ShowBannerAd(Outcome, Outcome, Outcome) override {
    Note("ShowBannerAd");
    return bannerReady;
  }
  bool ShowInterstitialAd(Outcome onComplete, Outcome onSkipped, Outcome onFailed) override {
    return Show("ShowInterstitialAd", "interstitial", onComplete, onSkipped, onFailed);
  }
  bool ShowStaticInterstitialAd(Outcome onComplete, Outcome onSkipped, Outcome onFailed) override {
    return Show("ShowStaticInterstitialAd", "static interstitial", onComplete, onSkipped, onFailed);
  }
  bool ShowRewardedAd(Outcome onComplete, Outcome onSkipped, Outcome onFailed) override {
    return Show("ShowRewardedAd", "rewarded", onComplete, onSkipped, onFailed);
  }
  void LoadBannerAD() override { Note("LoadBannerAD"); }
  void LoadInterstitialAD() override { Note("LoadInterstitialAD"); }
  void LoadRewardedAD() override { Note("LoadRewardedAD"); }
  void LoadAppOpenAD() override { Note("LoadAppOpenAD"); }
  bool CheckRewardIsAvailable() override {
    Note("CheckRewardIsAvailable");
    return rewardedReady;
  }
  bool CheckInterstitialIsAvailable() override {
    Note("CheckInterstitialIsAvailable");
    return interstitialReady;
  }
  bool CheckStaticInterstitialIsAvailable() override {
    Note("CheckStaticInterstitialIsAvailable");
    return staticInterstitialReady;
  }
  bool CheckBannerIsAvailable() override {
    Note("CheckBannerIsAvailable");
    return bannerReady;
  }
  void HideBanner() override { Note("HideBanner"); }
  void ShowHideBanner() override { Note("ShowHideBanner"); }
  void DestroyBanner() override { Note("DestroyBanner"); }
  void LoadRectBanner() override { Note("LoadRectBanner"); }
  void ShowRectBanner() override { Note("ShowRectBanner"); }
  void HideRectBanner() override { Note("HideRectBanner"); }

 protected:
  void Note(const char* operation) {
    calls.emplace_back(operation);
    if (raising == operation) throw std::runtime_error(std::string(operation) + " is not supported here");
  }

 private:
  bool Show(const char* operation, const char* format, const Outcome& complete, const Outcome& skipped,
            const Outcome& failed) {
    Note(operation);
    shown.emplace_back(format);
    const Outcome& chosen = ending == Ending::Complete ? complete : ending == Ending::Skip ? skipped : failed;
    const char* text = ending == Ending::Complete ? "completed" : ending == Ending::Skip ? "skipped" : "failed";
    auto end = [chosen, text] {
      if (chosen) chosen(text);
    };
    if (holdEndings) held_.push_back(end);
    else end();
    return true;
  }

  std::vector<std::function<void()>> held_;
};

}  // namespace testing_support
