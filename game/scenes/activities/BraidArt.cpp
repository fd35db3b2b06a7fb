/*
 * Draws the braid's pictures texel by texel from one formula for a plait, tinted with the cat's
 * fur colours. DrawBraidArt makes the growing steps first, then each finished braid with a white
 * mask cut from the same shape. The result is kept per fur tone, so a tone is drawn once and later
 * calls share its textures.
 */
#include "game/scenes/activities/BraidArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "game/scenes/art/ProceduralTextures.h"

namespace art {

namespace {

using engine::Color;

constexpr int kSize = 256;
constexpr int kSteps = 5;
constexpr float kTop = 0.12f;
constexpr float kBottom = 0.92f;
constexpr float kLobe = 0.07f;

// How far inside a plait hanging down from `top` to `bottom` at `centre` the texel lies
// (0 outside): crossed lobes, left and right in turn, each shaded round.
float InPlait(float u, float v, float centre, float top, float bottom, float width) {
  // With centre 0.5, width 0.16 and top 0.12, v = 0.225 gives along = 1.5: the middle of lobe 1,
  // which leans right to u = 0.54. At u = 0.5, dx is about -0.42 and dy is 0, so the depth is
  // about 0.83.
  if (v < top || v > bottom) return 0.0f;
  const float along = (v - top) / kLobe;
  const float lobe = std::floor(along);
  const float side = std::fmod(lobe, 2.0f) < 1.0f ? -1.0f : 1.0f;
  const float dx = (u - centre - side * width * 0.25f) / (width * 0.6f);
  const float dy = (along - lobe - 0.5f) * 2.0f;
  const float round = 1.0f - (dx * dx + dy * dy);
  return round > 0.0f ? round : 0.0f;
}

// Loose hair below the plait: a curtain as wide as the back hair.
bool InLooseHair(float u, float v, float from) {
  // The lower edge waves by 0.03 either side of kBottom, and the curtain widens slightly on the
  // way down.
  return v >= from && v < kBottom + 0.03f * std::sin(u * 37.0f) && std::fabs(u - 0.5f) < 0.3f + 0.06f * v;
}

Color Shade(const FurColours& fur, float depth) {
  // The square root brightens the lobes quickly from their rims, a depth of 0.25 already blending
  // halfway. It needs a depth of zero or more, which InPlait's clamp ensures.
  return Color::Lerp(fur.marks, Color::Lerp(fur.coat, Color::White, 0.2f), std::sqrt(depth));
}

}  // namespace

BraidArt DrawBraidArt(int furTone) {
  static std::map<int, BraidArt> drawn;
  auto found = drawn.find(furTone);
  // The struct is copied but its pointers are shared, so a change to one of these textures shows
  // for everyone using that tone.
  if (found != drawn.end()) return found->second;
  const FurColours fur = FurTone(furTone);
  BraidArt art;
  for (int step = 0; step < kSteps; ++step) {
    // Dividing by kSteps + 1 keeps the last step unfinished: the plait ends at about 0.25 in step
    // 0 and 0.79 in step 4, short of kBottom, leaving loose hair below.
    const float reach = kTop + (kBottom - kTop) * static_cast<float>(step + 1) / (kSteps + 1);
    art.steps.push_back(Drawn("BraidStep" + std::to_string(step), kSize, [&](float u, float v) {
      const float plait = InPlait(u, v, 0.5f, kTop, reach, 0.16f);
      if (plait > 0.0f) return Shade(fur, plait);
      if (InLooseHair(u, v, reach)) return Color::Lerp(fur.marks, fur.coat, 0.6f + 0.4f * std::sin(u * 90.0f));
      return Color::Clear;
    }));
  }
  const auto longPlait = [](float u, float v) { return InPlait(u, v, 0.5f, kTop, kBottom, 0.18f); };
  const auto bunches = [](float u, float v) {
    // The bunches span about 0.20 to 0.44 and 0.56 to 0.80 across, so they never overlap and the
    // maximum simply picks whichever one covers the texel.
    return std::max(InPlait(u, v, 0.32f, kTop, kBottom - 0.1f, 0.14f), InPlait(u, v, 0.68f, kTop, kBottom - 0.1f, 0.14f));
  };
  for (const auto& shape : {std::function<float(float, float)>(longPlait), std::function<float(float, float)>(bunches)}) {
    const int index = static_cast<int>(art.braids.size());
    art.braids.push_back(Drawn("Braid" + std::to_string(index), kSize, [&](float u, float v) {
      const float depth = shape(u, v);
      return depth > 0.0f ? Shade(fur, depth) : Color::Clear;
    }));
    // The mask tests the same shape as the braid above, so the two cover exactly the same texels
    // and share an index.
    art.masks.push_back(Drawn("BraidMask" + std::to_string(index), kSize, [&](float u, float v) {
      return shape(u, v) > 0.0f ? Color::White : Color::Clear;
    }));
  }
  return drawn.emplace(furTone, art).first->second;
}

}  // namespace art
