/*
 * Adapts the ad provider interface to the house ads by forwarding banner and interstitial calls to
 * CrossPromotionManager. It keeps no ad state of its own, so availability and what is on screen
 * are always the manager's answer. Formats without a house version either answer false or throw,
 * and the caller has to be ready for both.
 */
#include "game/services/ads/CrossPromotionAdsProvider.h"

#include <stdexcept>
#include <string>

#include "engine/debug_log.h"
#include "game/services/ads/CrossPromotionManager.h"

namespace {
// House ads have no such format; the facade's guard writes the error and walks on.
[[noreturn]] void NotImplemented(const char* operation) {
  throw std::logic_error(std::string("CrossPromotionAdsProvider: ") + operation + " is not implemented");
}
}  // namespace

// The manager is reached afresh each time: an empty field throws engine::MissingObject,
// which the facade's guard writes down and passes over.
bool CrossPromotionAdsProvider::ShowBannerAd(Outcome, Outcome, Outcome) {
  // The three outcomes are dropped, so the returned bool is the only report a banner gives.
  return CrossPromotionManager::Instance->ShowCrossPromotionBannerAD();
}

bool CrossPromotionAdsProvider::ShowInterstitialAd(Outcome onComplete, Outcome onSkipped, Outcome onFailed) {
  // The manager keeps onComplete until the poster is closed, so true here means shown, not
  // finished. It calls onFailed only when another poster is already up, and it ignores onSkipped.
  return CrossPromotionManager::Instance->ShowCrossPromotionInterstitialAD(std::move(onComplete), std::move(onSkipped),
                                                                           std::move(onFailed));
}

bool CrossPromotionAdsProvider::ShowStaticInterstitialAd(Outcome, Outcome, Outcome) {
  NotImplemented("ShowStaticInterstitialAd");
}

bool CrossPromotionAdsProvider::ShowRewardedAd(Outcome, Outcome, Outcome) {
  engine::DebugLog::Info(kRewardLine);
  return false;
}

// Posters are prepared when the manager wakes, so there is nothing left to fetch and this call
// puts the strip on screen.
void CrossPromotionAdsProvider::LoadBannerAD() { CrossPromotionManager::Instance->ShowCrossPromotionBannerAD(); }

bool CrossPromotionAdsProvider::CheckInterstitialIsAvailable() {
  return CrossPromotionManager::Instance->IsCrossPromotionInterstitialIsLoaded();
}

bool CrossPromotionAdsProvider::CheckStaticInterstitialIsAvailable() { NotImplemented("CheckStaticInterstitialIsAvailable"); }

bool CrossPromotionAdsProvider::CheckBannerIsAvailable() {
  return CrossPromotionManager::Instance->IsCrossPromotionBannerIsLoaded();
}

void CrossPromotionAdsProvider::HideBanner() { CrossPromotionManager::Instance->HideCrossPromotionBanner(); }

void CrossPromotionAdsProvider::ShowHideBanner() { CrossPromotionManager::Instance->ShowCrossPromotionBannerAD(); }

// The strip is only hidden, not destroyed, so a later show reuses the same objects and goes on
// from the same game.
void CrossPromotionAdsProvider::DestroyBanner() { CrossPromotionManager::Instance->HideCrossPromotionBanner(); }

void CrossPromotionAdsProvider::LoadRectBanner() { NotImplemented("LoadRectBanner"); }
void CrossPromotionAdsProvider::ShowRectBanner() { NotImplemented("ShowRectBanner"); }
void CrossPromotionAdsProvider::HideRectBanner() { NotImplemented("HideRectBanner"); }
