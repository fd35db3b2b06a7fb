#include "game/scenes/activities/FrontHairArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "game/scenes/activities/HairCleaningArt.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"
#include "game/scenes/art/VectorArt.h"

namespace art {

namespace {

using engine::Color;

constexpr int kHairSize = 256;
constexpr int kHeadSize = 512;

TexturePtr Hair(const std::string& name, const std::function<Color(float u, float v)>& strand) {
  return Drawn(name, kHairSize, [&](float u, float v) { return InHair(u, v) ? strand(u, v) : Color::Clear; });
}

// Fine combed lines with a soft light across the top, in the cat's own coat colours.
Color Combed(const FurColours& fur, float u, float v, float lines) {
  const float line = 0.5f + 0.5f * std::sin(u * lines);
  const float light = std::clamp(1.0f - v * 1.4f, 0.0f, 1.0f);
  return Color::Lerp(Color::Lerp(fur.marks, fur.coat, 0.6f + 0.4f * line), Color::White, 0.25f * light);
}

}  // namespace

FrontHairArt DrawFrontHairArt(int furTone) {
  const FurColours fur = FurTone(furTone);
  FrontHairArt art;
  art.neat = Hair("NeatFringe", [&](float u, float v) { return Combed(fur, u, v, 90.0f); });
  // Strands that stick out every way and hang below the fringe; clear between them,
  // so the neat fringe shows where they are taken away.
  art.shaggy = Drawn("ShaggyStrands", kHairSize, [&](float u, float v) {
    const float wave = std::sin(u * 41.0f + std::sin(v * 23.0f) * 3.0f);
    const float tuft = std::sin(u * 13.0f + 1.3f) * 0.08f;
    const bool onHair = InHair(u, v) || (InHair(u, v - 0.12f - tuft) && wave > -0.2f);
    if (!onHair || wave < -0.55f) return Color::Clear;
    return Color::Lerp(fur.marks, fur.coat, 0.35f + 0.3f * wave).WithAlpha(1.0f);
  });
  art.sleek = Hair("SleekFringe", [&](float u, float v) {
    const Color base = Combed(fur, u, v, 140.0f);
    // One glossy band, as brushed-straight hair catches the light.
    const float band = std::exp(-std::pow((v - 0.3f) / 0.05f, 2.0f));
    return Color::Lerp(base, Color::White, 0.45f * band);
  });
  art.head = VectorTexture("cat/closeup-head", kHeadSize, kHeadSize,
                           {{"fur", fur.coat}, {"muzzle", palette::Muzzle}, {"iris", palette::EyeIris}});
  return art;
}

}  // namespace art
