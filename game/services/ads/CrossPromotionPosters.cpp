/*
 * Draws a poster for a promoted game from its bundle ID alone and keeps it as a PNG under the data
 * directory. A hash of the ID seeds a small generator that picks the colours and the bubbles, and
 * a paw is painted last, on top. CachedPoster is the entry that ties this together: it reuses a
 * stored file of the right size, and otherwise draws and tries to store one. A failure to store
 * costs only a redraw later, never the poster.
 */
#include "game/services/ads/CrossPromotionPosters.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "engine/debug_log.h"
#include "engine/png_file.h"
#include "game/scenes/art/Palette.h"

namespace cross_promotion {

namespace {

namespace palette = art::palette;

// This is the 32-bit FNV-1a hash. Unlike std::hash, its result is fixed by the algorithm, so an ID
// gives the same seed on every run.
uint32_t Hash(std::string_view text) {
  uint32_t hash = 2166136261u;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// Every shape is laid over the poster with a one-pixel soft edge, so nothing looks jagged.
void Over(engine::Texture& poster, int x, int y, const engine::Color& color, float coverage) {
  if (coverage <= 0.0f) return;
  const engine::Color under = poster.GetPixelColor(x, y);
  // Coverage and the colour's own alpha multiply: a bubble of alpha 0.35 on a half-covered edge
  // pixel mixes in at 0.175.
  engine::Color mixed = engine::Color::Lerp(under, color, std::clamp(coverage, 0.0f, 1.0f) * color.a);
  mixed.a = under.a;  // the poster stays opaque under see-through bubbles
  poster.SetPixel(x, y, mixed.ToRgba8());
}

void Disc(engine::Texture& poster, float cx, float cy, float radius, const engine::Color& color) {
  // The box is one pixel wider than the disc to take in the soft edge, and is clipped to the
  // poster, so a disc may hang over a side without pixels being written outside.
  const int left = std::max(0, static_cast<int>(cx - radius - 1)), right = std::min(poster.Width() - 1, static_cast<int>(cx + radius + 1));
  const int top = std::max(0, static_cast<int>(cy - radius - 1)), bottom = std::min(poster.Height() - 1, static_cast<int>(cy + radius + 1));
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      // The halves measure from the pixel's centre. A centre exactly on the rim gets coverage 0.5,
      // half a pixel further in gets 1, and half a pixel further out gets 0.
      const float distance = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
      Over(poster, x, y, color, radius - distance + 0.5f);
    }
}

// A paw: a big pad under four toes, outlined in ink like every prop of the game.
void Paw(engine::Texture& poster, float cx, float cy, float size, const engine::Color& color) {
  const float outline = size / 20.0f;
  const struct {
    // Offsets and radii are fractions of size, with y growing downwards: the pad lies below the
    // centre and the toes above it.
    float dx, dy, r;
  } parts[] = {{0.0f, 0.22f, 0.34f}, {-0.42f, -0.18f, 0.15f}, {-0.15f, -0.40f, 0.15f}, {0.15f, -0.40f, 0.15f}, {0.42f, -0.18f, 0.15f}};
  // All the ink discs go down before any colour, so one part's outline cannot cut across the fill
  // of its neighbour.
  for (const auto& part : parts) Disc(poster, cx + part.dx * size, cy + part.dy * size, part.r * size + outline, palette::Ink);
  for (const auto& part : parts) Disc(poster, cx + part.dx * size, cy + part.dy * size, part.r * size, color);
}

}  // namespace

const char* OrientationName(Orientation orientation) {
  return orientation == Orientation::Portrait ? "Portrait" : "Landscape";
}

std::filesystem::path PosterPath(const std::filesystem::path& dataDirectory, std::string_view bundleID,
                                 PosterKind kind, Orientation orientation) {
  const std::string file = std::string(kind == PosterKind::Banner ? "Banner" : "Interstitial") +
                           OrientationName(orientation) + ".png";
  // The ID becomes a folder name as it stands, so it must have passed IsSafeBundleId before it
  // gets here.
  return dataDirectory / "CrossPromotionData" / std::string(bundleID) / file;
}

// CachedPoster also compares stored files with these sizes, so changing one makes the old files of
// that kind be drawn again.
int PosterWidth(PosterKind kind, Orientation orientation) {
  if (kind == PosterKind::Banner) return orientation == Orientation::Portrait ? 640 : 960;
  return orientation == Orientation::Portrait ? 540 : 960;
}

int PosterHeight(PosterKind kind, Orientation orientation) {
  if (kind == PosterKind::Banner) return 100;
  return orientation == Orientation::Portrait ? 960 : 540;
}

// The name is made from the part after the last dot: "com.studio.puppy_spa" gives "Puppy Spa".
std::string PromotedGameName(std::string_view bundleID) {
  const size_t dot = bundleID.rfind('.');
  const std::string_view last = dot == std::string_view::npos ? bundleID : bundleID.substr(dot + 1);
  std::string name;
  bool wordStart = true;
  for (char c : last) {
    if (c == '_' || c == '-') {
      // A run of separators yields a single space, and separators at the start yield none.
      if (!name.empty() && name.back() != ' ') name.push_back(' ');
      wordStart = true;
      continue;
    }
    name.push_back(wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
    wordStart = false;
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // When the last part is empty or only separators, the whole ID is shown instead of a blank.
  return name.empty() ? std::string(bundleID) : name;
}

std::shared_ptr<engine::Texture> DrawPoster(std::string_view bundleID, PosterKind kind, Orientation orientation) {
  static const engine::Color skies[] = {palette::Blush, palette::Mint, palette::Sky, palette::Cream, palette::Lilac};
  static const engine::Color props[] = {palette::Candy, palette::Aqua, palette::Sunshine, palette::Grass,
                                        palette::Grape, palette::Coral};
  uint32_t seed = Hash(bundleID);
  // Each draw advances the shared seed, so adding, removing or moving a draw changes every later
  // choice. The low bits of such a generator repeat quickly, which is why eight are dropped.
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  const uint32_t sky = next() % 5;
  const engine::Color top = skies[sky];
  // The step from the first colour is 1 to 4 out of 5, so it cannot land on the same one: sky 3
  // with a draw of 2 gives 6 % 5 = 1.
  const engine::Color bottom = skies[(sky + 1 + next() % 4) % 5];  // never the same as the top
  const engine::Color accent = props[next() % 6];

  const int width = PosterWidth(kind, orientation), height = PosterHeight(kind, orientation);
  auto poster = engine::Texture::Create(width, height, std::string(bundleID));
  for (int y = 0; y < height; ++y) {
    const engine::Rgba8 row = engine::Color::Lerp(top, bottom, static_cast<float>(y) / static_cast<float>(height)).ToRgba8();
    std::fill(poster->Row(y), poster->Row(y) + width, row);
  }
  // Shapes scale with the shorter side, so they fit both orientations; bubble radii run from 0.04
  // to 0.139 of it, about 22 to 75 pixels at 540.
  const float unit = static_cast<float>(std::min(width, height));
  for (int bubble = 0; bubble < 14; ++bubble) {
    engine::Color tint = props[next() % 6];
    tint.a = 0.35f;
    Disc(*poster, static_cast<float>(next() % width), static_cast<float>(next() % height),
         unit * (0.04f + static_cast<float>(next() % 100) / 1000.0f), tint);
  }
  // On a banner 100 high the paw has size 60 and its centre at (60, 50), near the left end. On an
  // interstitial it is centred across, 36% of the way down.
  if (kind == PosterKind::Banner) Paw(*poster, unit * 0.6f, unit * 0.5f, unit * 0.6f, accent);
  else Paw(*poster, width * 0.5f, height * 0.36f, unit * 0.45f, accent);
  return poster;
}

std::shared_ptr<engine::Texture> CachedPoster(const std::filesystem::path& dataDirectory, std::string_view bundleID,
                                              PosterKind kind, Orientation orientation) {
  // Without a data directory there is nowhere to keep files, so the poster is drawn on each call.
  if (dataDirectory.empty()) return DrawPoster(bundleID, kind, orientation);
  const std::filesystem::path file = PosterPath(dataDirectory, bundleID, kind, orientation);
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) {
    auto cached = engine::ReadPng(file);
    // Only the size is compared, so a change to the drawing code alone does not replace posters
    // already stored.
    if (cached && cached->Width() == PosterWidth(kind, orientation) && cached->Height() == PosterHeight(kind, orientation))
      return cached;
    engine::DebugLog::Warning("CrossPromotion: the cached poster " + file.string() + " is not one of ours; drawing it again");
  }
  auto poster = DrawPoster(bundleID, kind, orientation);
  // This call sets the error code afresh, so a leftover from the file check above does not count
  // as a failure here.
  std::filesystem::create_directories(file.parent_path(), error);
  if (error || !engine::WritePng(*poster, file))
    engine::DebugLog::Error("CrossPromotion: cannot keep the poster at " + file.string() + "; it is drawn afresh next time");
  return poster;
}

}  // namespace cross_promotion
