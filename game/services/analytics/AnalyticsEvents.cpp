/*
 * Builds event names by filling day and activity numbers into fixed patterns, and lists the same
 * patterns in a catalogue beside the place that reports each. Helpers and catalogue share the
 * constants, so editing a pattern changes both at once. Nothing is sent from here; callers get a
 * string back.
 */
#include "game/services/analytics/AnalyticsEvents.h"

namespace analytics_events {

namespace {
constexpr std::string_view kDayStarted = "D_{0}_Started";
constexpr std::string_view kActivityStarted = "D_{0}_A_{1}_Started";
constexpr std::string_view kActivityCompleted = "D_{0}_A_{1}_Completed";
constexpr std::string_view kDayCompleted = "D_{0}_Completed";
constexpr std::string_view kAdBreakShown = "Interstitial_Shown_D_{0}_A_{1}";
// The longest pattern: 25 fixed characters, which leaves 15 for the two numbers under the
// 40-character limit that AnalyticsManager enforces.
constexpr std::string_view kAdBreakFailed = "Interstitial_Failed_D_{0}_A_{1}";
constexpr std::string_view kNextButtonAdShown = "Interstitial_Shown_D_{0}";
constexpr std::string_view kNextButtonAdFailed = "Interstitial_Failed_D_{0}";
}  // namespace

const std::vector<CatalogueEntry>& Catalogue() {
  // Built once, on the first call; the entries are views of string literals, so they stay valid
  // for the whole run.
  static const std::vector<CatalogueEntry> entries = {
      {kLogin, "AnalyticsManager, once the service is up"},
      {kDayStarted, "LevelManager.SpawnActivity"},
      {kActivityStarted, "LevelManager, when an activity is spawned"},
      {kActivityCompleted, "the activities' done steps and the UIManager done handlers"},
      {kDayCompleted, "LevelManager, when the last level of a day is finished"},
      {kAdBreakShown, "UIManager.ShowInterstitial"},
      {kAdBreakFailed, "UIManager.ShowInterstitial"},
      {kNextButtonAdShown, "UIManager.AdOnNextButton"},
      {kNextButtonAdFailed, "UIManager.AdOnNextButton"},
      {kShopPanelOpen, "UIManager.ShopOpen"},
      {kRewardPanelOpen, "UIManager.freeWatchRewardOpen"},
      {kGalleryPanelOpen, "UIManager.GalleryManager"},
  };
  return entries;
}

// Copies the pattern character by character and swaps in the numbers: "D_{0}_A_{1}_Started" with 2
// and 5 gives "D_2_A_5_Started". Any other brace text is copied as it stands.
std::string Expand(std::string_view pattern, int day, int activity) {
  std::string name;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const std::string_view rest = pattern.substr(i);
    if (rest.starts_with("{0}")) {
      name += std::to_string(day);
      // Two here and one from the loop's own step pass the three characters of the placeholder.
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

std::string DayStarted(int day) { return Expand(kDayStarted, day); }
std::string ActivityStarted(int day, int activity) { return Expand(kActivityStarted, day, activity); }
std::string ActivityCompleted(int day, int activity) { return Expand(kActivityCompleted, day, activity); }
std::string DayCompleted(int day) { return Expand(kDayCompleted, day); }

std::string InterstitialAtAdBreak(bool shown, int day, int activity) {
  return Expand(shown ? kAdBreakShown : kAdBreakFailed, day, activity);
}

std::string InterstitialOnNextButton(bool shown, int day) {
  return Expand(shown ? kNextButtonAdShown : kNextButtonAdFailed, day);
}

}  // namespace analytics_events
