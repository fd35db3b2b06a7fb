#pragma once

#include <string>
#include <string_view>
#include <vector>

// The names of every event the game reports, in one place: callers build their names
// with the helpers below, from the catalogue's own patterns, so a name that drifts from
// the catalogue or from the service's naming rules fails its test. "{0}" is the day
// number and "{1}" the activity number.
namespace analytics_events {

struct CatalogueEntry {
  std::string_view pattern;
  std::string_view reportedBy;
};

const std::vector<CatalogueEntry>& Catalogue();

// The pattern with "{0}" and "{1}" written as plain decimal integers.
std::string Expand(std::string_view pattern, int day, int activity = 0);

std::string DayStarted(int day);
std::string ActivityStarted(int day, int activity);
std::string ActivityCompleted(int day, int activity);
std::string DayCompleted(int day);
std::string InterstitialAtAdBreak(bool shown, int day, int activity);
std::string InterstitialOnNextButton(bool shown, int day);

inline constexpr std::string_view kLogin = "login";
inline constexpr std::string_view kShopPanelOpen = "Shop_Panel_Open";
inline constexpr std::string_view kRewardPanelOpen = "Reward_Panel_Open";
inline constexpr std::string_view kGalleryPanelOpen = "Gallery_Panel_Open";

}  // namespace analytics_events
