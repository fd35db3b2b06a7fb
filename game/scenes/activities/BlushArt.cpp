/*
 * Paints blush patterns into copies of a cat's face and draws the cheek outline and brush
 * pictures. A pattern is a function from a place on the cheek to a colour, whose alpha is its
 * coverage; Blushed runs it over every pixel of the face. Outline and patterns use the same cheek
 * centres, so they line up. Results are kept in function statics, and callers share the same
 * textures.
 */
#include "game/scenes/activities/BlushArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>

#include "game/scenes/art/CatFaceLayout.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"
#include "game/scenes/art/VectorArt.h"

namespace blush_art {

namespace {

using engine::Color;
using TexturePtr = std::shared_ptr<engine::Texture>;
namespace palette = art::palette;

// A blush at (x, y) from a cheek's centre, in the cat's units (y up, x away from the
// nose); its alpha says how much of it covers the fur.
using Cheek = std::function<Color(float x, float y)>;

constexpr int kOutlineSize = 256;

// Gives 1 up to `radius - edge` and falls evenly to 0 at `radius`. For Rosy's 0.42 and 0.18 that
// is full to 0.24, half at 0.33 and nothing from 0.42.
float Soft(float distance, float radius, float edge) { return std::clamp((radius - distance) / edge, 0.0f, 1.0f); }

Color Rosy(float x, float y) { return palette::Candy.WithAlpha(0.7f * Soft(std::hypot(x, y), 0.42f, 0.18f)); }

Color Hearts(float x, float y) {
  const float hx = x / 0.34f, hy = (y + 0.06f) / 0.34f;
  // The heart curve, negative inside. The shift in `hy` lowers it by 0.06, so on its middle line
  // it reaches from y -0.40 up to 0.28.
  const float shape = std::pow(hx * hx + hy * hy - 1.0f, 3.0f) - hx * hx * hy * hy * hy;
  return palette::CandyDark.WithAlpha(shape < 0.0f ? 0.85f : 0.0f);
}

// Three short strokes slanting across the cheek, as a shy cat's blush is drawn.
Color Stripes(float x, float y) {
  const Color glow = palette::Candy.WithAlpha(0.35f * Soft(std::hypot(x, y), 0.45f, 0.2f));
  for (const float at : {-0.22f, 0.0f, 0.22f}) {
    // Turns the axes by about 20 degrees, so a stroke becomes an upright box 0.09 wide and 0.4
    // long; its top leans towards the nose.
    const float across = (x - at) * 0.94f + y * 0.34f, along = y * 0.94f - (x - at) * 0.34f;
    if (std::abs(across) < 0.045f && std::abs(along) < 0.2f) return palette::CandyDark.WithAlpha(0.9f);
  }
  return glow;
}

Color PeachGlow(float x, float y) {
  // A small product keeps to the two axes, which makes a four-pointed star: (0.1, 0.01) from its
  // centre gives 0.001 and is in, (0.04, 0.04) gives 0.0016 and is out. The circle of 0.12 ends
  // the points.
  const float sparkle = std::abs(x - 0.16f) * std::abs(y - 0.12f);
  if (std::hypot(x - 0.16f, y - 0.12f) < 0.12f && sparkle < 0.0012f) return palette::Paper.WithAlpha(0.95f);
  return palette::Coral.WithAlpha(0.65f * Soft(std::hypot(x / 1.3f, y), 0.4f, 0.2f));
}

// The face's own picture, with the blush over each cheek mirrored so both point outwards.
TexturePtr Blushed(const TexturePtr& face, const Cheek& cheek, const std::string& name) {
  TexturePtr blushed = face->Copy();
  blushed->SetName(name);
  for (int y = 0; y < blushed->Height(); ++y) {
    for (int x = 0; x < blushed->Width(); ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / blushed->Width();
      const float v = (static_cast<float>(y) + 0.5f) / blushed->Height();
      const float side = u < 0.5f ? -1.0f : 1.0f;
      const float cheekU = kCheekU[u < 0.5f ? 0 : 1];
      // `side` makes x grow away from the nose on both halves: on the left, u 0.094 is 0.1 outside
      // the cheek's centre and gives a positive x. V runs down the picture, so it is subtracted to
      // make y point up.
      const Color blush = cheek((u - cheekU) * art::face::kWidth * side, (kCheekV - v) * art::face::kHeight);
      if (blush.a <= 0.0f) continue;
      const Color fur = blushed->GetPixelColor(x, y);
      // Coverage goes into the mix, and the fur's own alpha is put back so the clear parts of the
      // face stay clear.
      blushed->SetPixel(x, y, Color::Lerp(fur, blush.WithAlpha(1.0f), blush.a).WithAlpha(fur.a));
    }
  }
  return blushed;
}

}  // namespace

const std::vector<TexturePtr>& BlushPatterns(const TexturePtr& face) {
  // Faces are few (the fur tones, a painted face or two), and each keeps its name.
  static std::map<std::string, std::vector<TexturePtr>, std::less<>> made;
  static const TexturePtr fallback = art::FaceTones().front();
  const TexturePtr& base = face ? face : fallback;
  const std::string name = base->Name();
  // A new name gets an empty list, the sign that its patterns are still to be drawn. Two faces
  // under one name would share the first one's patterns. References handed out stay valid, since a
  // std::map does not move its entries.
  std::vector<TexturePtr>& patterns = made[name];
  if (patterns.empty()) {
    patterns = {Blushed(base, Rosy, name + "BlushRosy"), Blushed(base, Hearts, name + "BlushHearts"),
                Blushed(base, Stripes, name + "BlushStripes"), Blushed(base, PeachGlow, name + "BlushPeach")};
  }
  return patterns;
}

TexturePtr CheekOutline() {
  static const TexturePtr outline = art::Drawn("CheekOutline", kOutlineSize, [](float u, float v) {
    for (const float cheekU : kCheekU) {
      const float x = (u - cheekU) * art::face::kWidth, y = (v - kCheekV) * art::face::kHeight;
      // The ring's radius of 0.62 keeps it outside the widest blush, the peach glow, which ends at
      // 0.52.
      const float ring = std::abs(std::hypot(x, y) - 0.62f);
      // The angle becomes a number from 0 to 16, whose fraction repeats 16 times round the ring;
      // the first 0.6 of each part is drawn.
      const float dash = std::fmod(std::atan2(y, x) / std::numbers::pi_v<float> * 8.0f + 8.0f, 1.0f);
      // The light core is tested first, as the wider dark rim below would cover it otherwise.
      if (ring < 0.035f && dash < 0.6f) return palette::Paper.WithAlpha(0.95f);
      if (ring < 0.06f && dash < 0.6f) return palette::CandyDark.WithAlpha(0.8f);
    }
    return Color::Clear;
  });
  return outline;
}

const std::vector<TexturePtr>& BrushPictures() {
  static const std::vector<TexturePtr> pictures = [] {
    std::vector<TexturePtr> drawn;
    for (const char* brush : {"tools/blush-fan", "tools/blush-puff", "tools/blush-slanted"})
      drawn.push_back(art::VectorTexture(brush, 120, 240, {{"body", palette::Candy}}));
    return drawn;
  }();
  return pictures;
}

}  // namespace blush_art
