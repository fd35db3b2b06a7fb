#include "game/services/analytics/AnalyticsEvents.h"

namespace analytics_events {

const std::vector<CatalogueEntry>& Catalogue() {
  static const std::vector<CatalogueEntry> entries = {
      {kLogin, "AnalyticsManager, once the service is up"},
      {"D_{0}_Started", "LevelManager.SpawnActivity"},
      {"D_{0}_A_{1}_Started", "LevelManager, when an activity is spawned"},
      {"D_{0}_A_{1}_Completed", "the activities' done steps and the UIManager done handlers"},
      {"D_{0}_Completed", "LevelManager, when the last level of a day is finished"},
      {"Interstitial_Shown_D_{0}_A_{1}", "UIManager.ShowInterstitial"},
      {"Interstitial_Failed_D_{0}_A_{1}", "UIManager.ShowInterstitial"},
      {"Interstitial_Shown_D_{0}", "UIManager.AdOnNextButton"},
      {"Interstitial_Failed_D_{0}", "UIManager.AdOnNextButton"},
      {kShopPanelOpen, "UIManager.ShopOpen"},
      {kRewardPanelOpen, "UIManager.freeWatchRewardOpen"},
      {kGalleryPanelOpen, "UIManager.GalleryManager"},
  };
  return entries;
}

std::string Expand(std::string_view pattern, int day, int activity) {
  std::string name;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const std::string_view rest = pattern.substr(i);
    if (rest.starts_with("{0}")) {
      name += std::to_string(day);
      i += 2;
    } else if (rest.starts_with("{1}")) {
      name += std::to_string(activity);
      i += 2;
    } else {
      name += pattern[i];
    }
  }
  return name;
}

std::string DayStarted(int day) { return Expand("D_{0}_Started", day); }
std::string ActivityStarted(int day, int activity) { return Expand("D_{0}_A_{1}_Started", day, activity); }
std::string ActivityCompleted(int day, int activity) { return Expand("D_{0}_A_{1}_Completed", day, activity); }
std::string DayCompleted(int day) { return Expand("D_{0}_Completed", day); }

std::string InterstitialAtAdBreak(bool shown, int day, int activity) {
  return Expand(shown ? "Interstitial_Shown_D_{0}_A_{1}" : "Interstitial_Failed_D_{0}_A_{1}", day, activity);
}

std::string InterstitialOnNextButton(bool shown, int day) {
  return Expand(shown ? "Interstitial_Shown_D_{0}" : "Interstitial_Failed_D_{0}", day);
}

}  // namespace analytics_events
