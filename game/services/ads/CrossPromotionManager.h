#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "game/services/ads/CrossPromotionData.h"
#include "game/services/ads/IAdsProvider.h"

// The house ads: posters of the publisher's other games, read from a feed in the data
// directory. Its interstitial covers the game the way a network's ad does, with a close
// button after a moment (the facade's banner hidden meanwhile); its banner strip sits at
// the foot of the screen and moves on to the next game every `bannerRefreshTime`
// seconds. A press on a poster opens that game's store page.
class CrossPromotionManager : public engine::Component {
 public:
  using Outcome = IAdsProvider::Outcome;

  static constexpr const char* kInterstitialScreen = "CrossPromotionInterstitial";
  static constexpr const char* kBannerStrip = "CrossPromotionBanner";
  static constexpr const char* kCloseButton = "CrossPromotionCloseButton";
  static constexpr const char* kClosedOutcome = "CrossPromotion Interstitial Closed";
  static constexpr const char* kBusyOutcome = "CrossPromotion Interstitial Already Shown";

  static engine::Ref<CrossPromotionManager> Instance;

  // Scene data: the feed, a file of the data directory, and when the close button shows.
  std::string feedFile = "cross-promotion.json";
  double closeButtonSeconds = 1.0;

  CrossPromotionData crossPromotionData;

  bool ShowCrossPromotionBannerAD();
  bool ShowCrossPromotionInterstitialAD(Outcome onComplete, Outcome onSkipped, Outcome onFailed);
  void HideCrossPromotionBanner();
  // One poster on screen is not one ready to show: the facade asks the next provider.
  bool IsCrossPromotionInterstitialIsLoaded() const { return !interstitials_.empty() && !screen_; }
  bool IsCrossPromotionBannerIsLoaded() const { return !banners_.empty(); }

  // The buttons of the posters.
  void CloseCrossPromotionInterstitial();
  void OpenInterstitialGame();
  void OpenBannerGame();

  bool InterstitialShown() const { return static_cast<bool>(screen_); }
  bool BannerShown() const;
  // The game the banner shows now; empty without a banner.
  std::string BannerGame() const;

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void OnDestroyed() override;

 private:
  struct Poster {
    std::string bundleID;
    std::shared_ptr<engine::Texture> picture;
  };

  void ReadFeed();
  template <class Data>
  std::vector<Poster> Posters(const std::vector<Data>& games, bool banner) const;
  void BuildBanner();
  void ShowBannerPoster();
  engine::Routine RevealClose();
  engine::Routine RefreshBanner();
  void OpenStorePage(const std::string& bundleID);

  std::vector<Poster> interstitials_;
  std::vector<Poster> banners_;
  size_t nextInterstitial_ = 0;
  size_t bannerIndex_ = 0;
  std::string shownGame_;
  Outcome onComplete_;
  engine::Ref<engine::SceneObject> screen_;
  engine::Ref<engine::SceneObject> banner_;
  engine::RoutineId refreshing_{};
};
