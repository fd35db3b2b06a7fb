#include "game/scenes/activities/BackHairArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "game/scenes/activities/HairCleaningArt.h"
#include "game/scenes/art/ProceduralTextures.h"

namespace art {

namespace {

using engine::Color;

constexpr int kHairSize = 256;
constexpr int kHeadSize = 256;
// Where the scissors leave the ends, from the top of the pictures.
constexpr float kCutLine = 0.74f;

// The curtain widens a little towards its ends; its uneven tips hang to `ends(u)`.
float Edge(float v) { return 0.30f + 0.06f * v; }
float UnevenEnds(float u) { return 0.90f + 0.05f * std::sin(u * 37.0f) + 0.03f * std::sin(u * 11.0f + 0.7f); }
bool InCurtain(float u, float v, float ends) { return std::fabs(u - 0.5f) < Edge(v) && v > 0.04f && v < ends; }

Color Combed(const FurColours& fur, float u, float v, float lines) {
  const float line = 0.5f + 0.5f * std::sin(u * lines);
  const float light = std::clamp(1.0f - v * 1.6f, 0.0f, 1.0f);
  return Color::Lerp(Color::Lerp(fur.marks, fur.coat, 0.55f + 0.45f * line), Color::White, 0.25f * light);
}

Color Sleek(const FurColours& fur, float u, float v) {
  const float band = std::exp(-std::pow((v - 0.28f) / 0.05f, 2.0f));
  return Color::Lerp(Combed(fur, u, v, 150.0f), Color::White, 0.45f * band);
}

BackHairArt Draw(int furTone) {
  const FurColours fur = FurTone(furTone);
  BackHairArt art;
  art.neat = Drawn("BackNeatHair", kHairSize, [&](float u, float v) {
    return InCurtain(u, v, UnevenEnds(u)) ? Combed(fur, u, v, 90.0f) : Color::Clear;
  });
  // Curly knots all over and stray wisps past the edges; the brush wipes them away.
  art.tangled = Drawn("BackTangles", kHairSize, [&](float u, float v) {
    const float curl = std::sin(u * 47.0f + std::sin(v * 31.0f) * 4.0f) * std::sin(v * 29.0f + u * 9.0f);
    const bool near = InCurtain(u, v, UnevenEnds(u) + 0.04f) || std::fabs(u - 0.5f) < Edge(v) + 0.06f * (curl > 0.3f);
    if (!near || v < 0.03f || v > 0.97f || curl < -0.1f) return Color::Clear;
    return Color::Lerp(fur.marks, fur.coat, 0.3f + 0.3f * curl).WithAlpha(1.0f);
  });
  art.straight = Drawn("BackStraightHair", kHairSize, [&](float u, float v) {
    return InCurtain(u, v, UnevenEnds(u)) ? Sleek(fur, u, v) : Color::Clear;
  });
  art.level = Drawn("BackCutHair", kHairSize, [&](float u, float v) {
    return InCurtain(u, v, kCutLine) ? Sleek(fur, u, v) : Color::Clear;
  });
  art.ends = Drawn("BackHairEnds", kHairSize, [&](float u, float v) {
    return v >= kCutLine && InCurtain(u, v, UnevenEnds(u)) ? Sleek(fur, u, v) : Color::Clear;
  });
  // Strands of the cut hair in white: the colour shows along them, lighter between.
  art.paintMask = Drawn("BackPaintMask", kHairSize, [&](float u, float v) {
    if (!InCurtain(u, v, kCutLine)) return Color::Clear;
    return Color::White.WithAlpha(0.75f + 0.25f * std::sin(u * 120.0f));
  });
  art.clear = engine::Texture::Solid(kHairSize, kHairSize, Color::Clear, "Transparent");
  // The back of the head: round, with two ears and their pink insides.
  art.head = Drawn("BackOfHead", kHeadSize, [&](float u, float v) {
    const float dx = u - 0.5f;
    const float dy = v - 0.58f;
    const bool skull = dx * dx + dy * dy < 0.16f;
    const float earX = std::fabs(dx) - 0.28f;
    const bool ear = v > 0.06f && v < 0.4f && std::fabs(earX) < (v - 0.06f) * 0.45f;
    const bool inner = ear && std::fabs(earX) < (v - 0.14f) * 0.25f;
    if (inner) return Color(0.98f, 0.7f, 0.75f, 1.0f);
    if (!skull && !ear) return Color::Clear;
    return Color::Lerp(fur.marks, fur.coat, 0.8f + 0.2f * std::sin(u * 40.0f));
  });
  art.colours = HairWashColours();
  for (size_t i = 0; i < art.colours.size(); ++i) {
    const Color colour = art.colours[i];
    art.labels.push_back(engine::Sprite::FromTexture(Drawn("BackSprayLabel" + std::to_string(i), 32, [&](float u, float v) {
      return std::hypot(u - 0.5f, v - 0.5f) < 0.4f ? colour : Color::White;
    })));
  }
  return art;
}

}  // namespace

BackHairArt DrawBackHairArt(int furTone) {
  static std::map<int, BackHairArt> drawn;
  auto found = drawn.find(furTone);
  if (found == drawn.end()) found = drawn.emplace(furTone, Draw(furTone)).first;
  BackHairArt art = found->second;
  // Painted on: the plane layers and what the brushes take away or colour.
  for (auto* texture : {&art.neat, &art.tangled, &art.straight, &art.level, &art.ends, &art.clear})
    *texture = (*texture)->Copy();
  return art;
}

}  // namespace art
