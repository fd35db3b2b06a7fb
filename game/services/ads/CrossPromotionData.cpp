/*
 * Turns the text of a feed into checked records of games to promote. Parsing, shape checks and
 * conversions run inside one try block, so a wrong type at any depth rejects the whole feed with
 * one error line. A bad bundle ID costs only its own entry, and a bad refresh time is only
 * replaced. Callers therefore get either nothing or data whose IDs and refresh time have passed
 * these checks.
 */
#include "game/services/ads/CrossPromotionData.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/debug_log.h"

using engine::DebugLog;

namespace {

constexpr const char* kPrefix = "CrossPromotion: ";

// An absent key gives an empty string, but a key holding something other than a string makes get
// throw, which rejects the whole feed.
std::string Text(const nlohmann::json& entry, const char* key) {
  const auto found = entry.find(key);
  return found == entry.end() ? std::string() : found->get<std::string>();
}

// Both kinds of entry have the same three fields.
template <class Data>
std::vector<Data> Entries(const nlohmann::json& list, const char* key, std::string_view source) {
  std::vector<Data> entries;
  const auto found = list.find(key);
  if (found == list.end()) return entries;
  // Converting to a vector first makes a value that is not an array throw; iterating over the JSON
  // value directly would also accept an object and walk its members.
  for (const nlohmann::json& entry : found->get<std::vector<nlohmann::json>>()) {
    if (!entry.is_object()) throw std::invalid_argument(std::string(key) + " holds something other than games");
    Data data{Text(entry, "bundleID"), Text(entry, "portraitImagePath"), Text(entry, "landscapeImagePath")};
    if (!IsSafeBundleId(data.bundleID)) {
      DebugLog::Error(std::string(kPrefix) + "skipping the game '" + data.bundleID + "' of " + std::string(source) +
                      ": a bundle ID is letters, digits, '.', '_' and '-' only");
      continue;
    }
    entries.push_back(std::move(data));
  }
  return entries;
}

// A missing list is an empty one; anything but an object where one belongs is a broken feed.
const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
  // Static because a reference to it is returned and must outlive the call.
  static const nlohmann::json empty = nlohmann::json::object();
  const auto found = object.find(key);
  if (found == object.end()) return empty;
  if (!found->is_object()) throw std::invalid_argument(std::string(key) + " is not an object");
  return *found;
}

}  // namespace

bool IsSafeBundleId(std::string_view bundleID) {
  // Single dots are allowed below, so a double dot needs its own test: "com.studio.puppy_spa"
  // passes and "com..spa" does not.
  if (bundleID.empty() || bundleID.find("..") != std::string_view::npos) return false;
  return std::all_of(bundleID.begin(), bundleID.end(), [](char c) {
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
  });
}

std::optional<CrossPromotionData> ReadCrossPromotionFeed(std::string_view text, std::string_view source) {
  CrossPromotionData data;
  try {
    const nlohmann::json feed = nlohmann::json::parse(text);
    if (!feed.is_object()) throw std::invalid_argument("the feed is not an object");
    const nlohmann::json& interstitials = Member(feed, "interstitialGamesList");
    const nlohmann::json& banners = Member(feed, "bannerGamesList");
    data.interstitialGamesList.interstitialDataList =
        Entries<InterstitialGamesList::InterstitialData>(interstitials, "interstitialDataList", source);
    data.bannerGamesList.bannerDataList = Entries<BannerGamesList::BannerData>(banners, "bannerDataList", source);
    const auto refresh = banners.find("bannerRefreshTime");
    // A fractional number is cut to a whole one, so 7.9 becomes 7, while 0.5 becomes 0 and is then
    // replaced by the default below.
    if (refresh != banners.end()) data.bannerGamesList.bannerRefreshTime = refresh->get<int>();
  } catch (const std::exception& error) {
    DebugLog::Error(std::string(kPrefix) + "the feed " + std::string(source) + " cannot be read (" + error.what() +
                    "); no games are promoted");
    return std::nullopt;
  }
  // The banner routine waits this long between games, so zero or a negative value must not get
  // through.
  if (data.bannerGamesList.bannerRefreshTime < 1) {
    DebugLog::Warning(std::string(kPrefix) + "a banner refresh time of " +
                      std::to_string(data.bannerGamesList.bannerRefreshTime) + " s in " + std::string(source) +
                      " is too short; the banner changes every " +
                      std::to_string(BannerGamesList::kDefaultRefreshSeconds) + " s");
    data.bannerGamesList.bannerRefreshTime = BannerGamesList::kDefaultRefreshSeconds;
  }
  return data;
}
