#include "game/scenes/activities/FacePaintingArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"
#include "game/scenes/art/VectorArt.h"

namespace {

using engine::Color;
using TexturePtr = std::shared_ptr<engine::Texture>;
namespace palette = art::palette;

// The colour a pattern puts at (u, v), its alpha saying how much of it shows.
using Pattern = std::function<Color(float u, float v)>;

Color Stripes(float u, float v) {
  const bool band = std::fmod((u + v) * 7.0f, 1.0f) < 0.5f;
  return band ? palette::Candy : palette::Paper;
}

Color Rainbow(float, float v) {
  static const std::array<Color, 6> bands{palette::Candy, palette::Coral, palette::Sunshine,
                                          palette::Grass, palette::Aqua,  palette::Grape};
  const int band = std::min(static_cast<int>(v * bands.size()), static_cast<int>(bands.size()) - 1);
  return bands[static_cast<size_t>(band)];
}

Color Dots(float u, float v) {
  const float cu = std::fmod(u * 8.0f, 1.0f) - 0.5f, cv = std::fmod(v * 8.0f, 1.0f) - 0.5f;
  return cu * cu + cv * cv < 0.09f ? palette::Grape : palette::Lilac;
}

Color Zigzag(float u, float v) {
  const float tooth = std::abs(std::fmod(u * 6.0f, 1.0f) - 0.5f) * 0.25f;
  return std::fmod(v * 5.0f + tooth * 5.0f, 1.0f) < 0.5f ? palette::Aqua : palette::Sky;
}

// How much of a pattern the face takes at (u, v): all of it over the cheeks, brow and muzzle,
// none towards the rim of the face picture, where the head's own fur goes on around it.
float OnTheFace(float u, float v) {
  const float du = (u - 0.5f) / 0.40f, dv = (v - 0.53f) / 0.40f;
  const float reach = std::sqrt(du * du + dv * dv);
  return std::clamp((1.0f - reach) / 0.25f, 0.0f, 1.0f);
}

// The pattern takes the fur and leaves what is dark (eyes, lids, nose) and the pale
// muzzle mostly as they are, so it still reads as the cat's face.
TexturePtr Painted(const TexturePtr& face, const Pattern& pattern, const std::string& name) {
  TexturePtr painted = face->Copy();
  painted->SetName(name);
  for (int y = 0; y < painted->Height(); ++y) {
    for (int x = 0; x < painted->Width(); ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / painted->Width();
      const float v = (static_cast<float>(y) + 0.5f) / painted->Height();
      const Color fur = painted->GetPixelColor(x, y);
      const float light = 0.3f * fur.r + 0.59f * fur.g + 0.11f * fur.b;
      const float amount = (light < 0.35f ? 0.1f : 0.7f) * OnTheFace(u, v);
      Color mixed = Color::Lerp(fur, pattern(u, v), amount);
      mixed.a = fur.a;
      painted->SetPixel(x, y, mixed);
    }
  }
  return painted;
}

}  // namespace

const std::vector<TexturePtr>& FacePaintPictures(int tone) {
  static const std::array<std::vector<TexturePtr>, art::kFurTones> pictures = [] {
    std::array<std::vector<TexturePtr>, art::kFurTones> tones;
    const std::vector<TexturePtr> faces = art::FaceTones();
    for (size_t at = 0; at < tones.size(); ++at) {
      const TexturePtr& face = faces.at(at);
      tones[at] = {Painted(face, Stripes, "FacePaintStripes"), Painted(face, Rainbow, "FacePaintRainbow"),
                   Painted(face, Dots, "FacePaintDots"), Painted(face, Zigzag, "FacePaintZigzag")};
    }
    return tones;
  }();
  return pictures[static_cast<size_t>(art::KnownTone(tone))];
}
