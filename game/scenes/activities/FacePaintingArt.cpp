#include "game/scenes/activities/FacePaintingArt.h"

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
      const float amount = light < 0.35f ? 0.1f : 0.7f;
      Color mixed = Color::Lerp(fur, pattern(u, v), amount);
      mixed.a = fur.a;
      painted->SetPixel(x, y, mixed);
    }
  }
  return painted;
}

}  // namespace

const std::vector<TexturePtr>& FacePaintPictures() {
  static const std::vector<TexturePtr> pictures = [] {
    const TexturePtr face = art::FaceTones().front();
    return std::vector<TexturePtr>{Painted(face, Stripes, "FacePaintStripes"), Painted(face, Rainbow, "FacePaintRainbow"),
                                   Painted(face, Dots, "FacePaintDots"), Painted(face, Zigzag, "FacePaintZigzag")};
  }();
  return pictures;
}
