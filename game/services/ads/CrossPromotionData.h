#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The feed of the publisher's other games that the house ads promote: which games have
// an interstitial poster, which have a banner, and how often the banner changes. As a
// file it is these records written out in JSON:
//   {"interstitialGamesList": {"interstitialDataList": [{"bundleID": "com.studio.puppy_spa",
//      "portraitImagePath": "...", "landscapeImagePath": "..."}]},
//    "bannerGamesList": {"bannerRefreshTime": 10, "bannerDataList": [...]}}
class InterstitialGamesList {
 public:
  class InterstitialData {
   public:
    std::string bundleID;
    std::string portraitImagePath;
    std::string landscapeImagePath;
  };

  std::vector<InterstitialData> interstitialDataList;
};

class BannerGamesList {
 public:
  static constexpr int kDefaultRefreshSeconds = 10;

  class BannerData {
   public:
    std::string bundleID;
    std::string portraitImagePath;
    std::string landscapeImagePath;
  };

  int bannerRefreshTime = kDefaultRefreshSeconds;  // seconds
  std::vector<BannerData> bannerDataList;
};

class CrossPromotionData {
 public:
  InterstitialGamesList interstitialGamesList;
  BannerGamesList bannerGamesList;
};

// A bundle identifier names a folder of the poster cache, so only letters, digits, ".",
// "_" and "-" may make it up, and never "..": anything else could reach outside it.
bool IsSafeBundleId(std::string_view bundleID);

// Reads a feed. A feed that is not JSON of the expected shape is an error line and gives
// nothing; an entry with an unsafe bundle identifier is an error line and left out; a
// banner refresh time under a second is replaced by the default, with a warning.
std::optional<CrossPromotionData> ReadCrossPromotionFeed(std::string_view text, std::string_view source);
