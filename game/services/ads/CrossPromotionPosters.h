#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/texture.h"

// The pictures of the house ads. There is no image server to download from, so each
// promoted game gets a poster drawn from its bundle identifier (the same one every
// time) and kept in the data directory's poster cache, where the next launch reads it.
namespace cross_promotion {

enum class PosterKind { Banner, Interstitial };
enum class Orientation { Portrait, Landscape };

const char* OrientationName(Orientation orientation);

// "{data}/CrossPromotionData/{bundleID}/Banner{Portrait|Landscape}.png", and the same
// with "Interstitial". The bundle identifier must have passed IsSafeBundleId.
std::filesystem::path PosterPath(const std::filesystem::path& dataDirectory, std::string_view bundleID,
                                 PosterKind kind, Orientation orientation);

// The poster's size in pixels.
int PosterWidth(PosterKind kind, Orientation orientation);
int PosterHeight(PosterKind kind, Orientation orientation);

// A player-readable name made from the identifier's last part: "com.studio.puppy_spa"
// reads "Puppy Spa".
std::string PromotedGameName(std::string_view bundleID);

// Draws the poster: a pastel sky in the game's own two colours with bubbles and a paw.
std::shared_ptr<engine::Texture> DrawPoster(std::string_view bundleID, PosterKind kind, Orientation orientation);

// The cached poster when the cache holds one of the right size; otherwise a fresh one,
// written to the cache. Without a data directory nothing is cached; a cache that cannot
// be written is an error line and the poster is still shown.
std::shared_ptr<engine::Texture> CachedPoster(const std::filesystem::path& dataDirectory, std::string_view bundleID,
                                              PosterKind kind, Orientation orientation);

}  // namespace cross_promotion
