/*
 * Draws the eye patterns from small functions that give a colour for a point of the face. BothEyes
 * turns a function written around one eye into a design for the whole face, and Cover works that
 * out once per texel into a layer. Face then stacks skin, designs and lids into a texture, while
 * DesignAlone draws a close-up for a button. Draw combines the designs into the full set, which
 * EyePatterns keeps for the rest of the run.
 */
#include "game/scenes/art/EyePatterns.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>

#include "game/scenes/art/CatFaceLayout.h"
#include "game/scenes/art/ProceduralTextures.h"

namespace art {

namespace {

using engine::Color;

constexpr int kSize = 256;
constexpr float kPi = std::numbers::pi_v<float>;

// A design says how much of its colour covers a point of the face (alpha 0: none).
using Design = std::function<Color(float u, float v)>;

// A full-strength colour from the hue circle, where 0 and 1 are both red. Hue 0.5 gives h = 3 and
// x = 1, so the fourth entry, cyan. The hue must not be below 0, because the array index comes
// straight from it.
Color Hue(float hue) {
  const float h = std::fmod(hue, 1.0f) * 6.0f;
  const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
  const Color sextants[] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
  return sextants[static_cast<int>(h) % 6];
}

// Fades from 0 at the edge to 1 at 1/60 (about 0.017) inside it, which softens an outline.
float Smooth(float edge, float distance) { return std::clamp((edge - distance) * 60.0f, 0.0f, 1.0f); }

// The design of one eye, copied onto both; `side` is -1 for the left eye, 1 for the right.
Design BothEyes(std::function<Color(float du, float dv, float side)> around) {
  return [around](float u, float v) {
    Color covered = Color::Clear;
    for (const face::Point& eye : face::kEyes) {
      const float side = eye.u < 0.5f ? -1.0f : 1.0f;
      // Multiplying by `side` mirrors the left eye, so a positive du points away from the nose on
      // both. A negative dv is above the eye.
      const Color part = around((u - eye.u) * side, v - eye.v, side);
      // Where both eyes' designs reach a point, the more opaque one wins; on a tie the first eye's
      // stays.
      if (part.a > covered.a) covered = part;
    }
    return covered;
  };
}

// The closed lid every pattern shares, drawn last, so the design sits around an eye.
Color Lid(float du, float dv, float) { return face::ClosedLid(du, dv); }

Design RainbowShadow() {
  return BothEyes([](float du, float dv, float side) {
    const float r = std::hypot(du, dv + 0.02f);
    if (dv > 0.0f || r < 0.07f || r > 0.16f) return Color::Clear;
    // The second `side` undoes the mirroring, so the colours run the same way across both eyes,
    // from 0 on the right of the arch to 1 on the left.
    const float angle = std::atan2(-dv, du * side) / kPi;
    return Hue(angle).WithAlpha(Smooth(0.16f, r) * 0.9f);
  });
}

Design WingLiner() {
  return BothEyes([](float du, float dv, float) {
    const float along = (du - 0.02f) / 0.16f;
    if (along < 0.0f || along > 1.0f) return Color::Clear;
    // Half the stroke's thickness, tapering to nothing at the outer end. Halfway along, at du =
    // 0.1, it is 0.0175 around a centre line lifted by 0.0125.
    const float width = 0.035f * (1.0f - along);
    const float centre = -0.05f * along * along;
    return std::fabs(dv - centre) < width ? Color(0.45f, 0.1f, 0.6f, 1.0f) : Color::Clear;
  });
}

Design HeartCheeks() {
  return BothEyes([](float du, float dv, float) {
    const float x = (du + 0.02f) / 0.06f, y = -(dv - 0.15f) / 0.06f;
    // The implicit heart curve, zero or less inside. y was negated above because v grows
    // downwards, and without that the heart would stand on its head.
    const float heart = std::pow(x * x + y * y - 1.0f, 3.0f) - x * x * y * y * y;
    return heart <= 0.0f ? Color(0.95f, 0.3f, 0.5f, 1.0f) : Color::Clear;
  });
}

Design LeafMask() {
  return BothEyes([](float du, float dv, float) {
    // Negative inside the band. The sine makes its half-height swing between 0.045 and 0.075,
    // which gives the leafy edge.
    const float band = std::fabs(dv + 0.01f) - 0.06f - 0.015f * std::sin(du * 70.0f);
    if (du < -0.22f || du > 0.17f || band > 0.0f) return Color::Clear;
    return Color(0.25f, 0.7f, 0.35f, 0.85f);
  });
}

Design GlitterDots() {
  return BothEyes([](float du, float dv, float) {
    const float cell = 0.035f;
    // Snaps to the nearest dot centre on a 0.035 grid. At du = 0.1, dv = 0 that is 0.105, only
    // 0.005 away, so the point is gold. The ring test uses the dot's centre, so its limits drop
    // whole dots instead of slicing them.
    const float cu = std::round(du / cell) * cell, cv = std::round(dv / cell) * cell;
    const float r = std::hypot(cu, cv);
    if (r < 0.08f || r > 0.2f) return Color::Clear;
    return std::hypot(du - cu, dv - cv) < 0.008f ? Color(1.0f, 0.85f, 0.2f, 1.0f) : Color::Clear;
  });
}

Design Lashes() {
  return BothEyes([](float du, float dv, float) {
    if (dv > 0.0f || std::fabs(du) > 0.1f) return Color::Clear;
    const float angle = std::atan2(-dv, du);
    const float r = std::hypot(du, dv);
    // Distance from the middle of a 20 degree slice, which puts nine lashes at 10, 30 and so on up
    // to 170 degrees. Adding 10 keeps fmod's input positive without changing the fraction.
    const float spoke = std::fabs(std::fmod(angle * 9.0f / kPi + 10.0f, 1.0f) - 0.5f);
    return (r > 0.06f && r < 0.11f && spoke < 0.12f) ? Color(0.05f, 0.05f, 0.08f, 1.0f) : Color::Clear;
  });
}

Design Sparkles() {
  return BothEyes([](float du, float dv, float) {
    const float x = std::fabs(du - 0.17f), y = std::fabs(dv + 0.08f);
    // The small product pinches the shape into a four-pointed star, and the sum ends its arms at
    // 0.05.
    return (x * y < 0.00015f && x + y < 0.05f) ? Color(0.75f, 1.0f, 1.0f, 1.0f) : Color::Clear;
  });
}

Design SoftShadow(float hue) {
  return BothEyes([hue](float du, float dv, float) {
    const float r = std::hypot(du / 1.4f, dv + 0.015f);
    if (r > 0.09f || dv > 0.01f) return Color::Clear;
    // The hue drifts by up to 0.18 towards the rim. Opacity stays at 0.85 until r = 0.056, then
    // falls to 0 at 0.09.
    return Hue(hue + r * 2.0f).WithAlpha(std::clamp((0.09f - r) * 25.0f, 0.0f, 0.85f));
  });
}

// A design worked out over every texel of a face once: the faces that share it (every
// first design comes back under three second ones) only blend it in.
using Layer = std::vector<Color>;

// Samples at texel centres, row by row; Face walks its layers in the same order.
Layer Cover(const Design& design) {
  Layer layer(static_cast<size_t>(kSize) * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      layer[static_cast<size_t>(y) * kSize + x] =
          design((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize);
  return layer;
}

// The skin, then the designs in order, then the closed lids on top.
struct FaceLayers {
  Layer skin, lids;
};

std::shared_ptr<engine::Texture> Face(const std::string& name, const FaceLayers& face,
                                      std::initializer_list<const Layer*> designs) {
  auto texture = engine::Texture::Create(kSize, kSize, name);
  // The loop writes the whole picture through this one pointer, so it needs the rows to follow one
  // another in memory, and all layers to be kSize by kSize.
  engine::Rgba8* texels = texture->Row(0);
  for (size_t i = 0; i < face.skin.size(); ++i) {
    Color texel = face.skin[i];
    for (const Layer* design : designs) {
      const Color& over = (*design)[i];
      // Alpha serves only as the blend weight; the colour mixed in is made opaque first. Later
      // designs cover earlier ones.
      texel = Color::Lerp(texel, over.WithAlpha(1.0f), over.a);
    }
    const Color& lid = face.lids[i];
    texels[i] = Color::Lerp(texel, lid.WithAlpha(1.0f), lid.a).ToRgba8();
  }
  return texture;
}

std::shared_ptr<engine::Texture> DesignAlone(const std::string& name, const Design& design) {
  return Drawn(name, kSize / 2, [&](float u, float v) {
    // Zoomed onto the right eye, on white, as a button shows it.
    const Color over = design(0.45f + 0.45f * u, 0.2f + 0.45f * v);
    return Color::Lerp(Color::White, over.WithAlpha(1.0f), over.a);
  });
}

EyePatternSet Draw() {
  const auto skin = FaceTones().front();
  const FaceLayers face{Cover([&](float u, float v) { return skin->Sample(u, v, engine::FilterMode::Nearest); }),
                        Cover(BothEyes(Lid))};
  EyePatternSet set;
  set.simpleNames = {"Sunset", "Lagoon", "Candy", "Lilac"};
  // Paired with simpleNames by position, so a new name needs a hue here.
  const float hues[] = {0.02f, 0.5f, 0.9f, 0.75f};
  for (size_t i = 0; i < set.simpleNames.size(); ++i) {
    const Layer shadow = Cover(SoftShadow(hues[i]));
    set.simple.push_back(Face("Simple" + set.simpleNames[i], face, {&shadow}));
  }

  set.firstNames = {"Rainbow", "Wings", "Hearts", "Leaves"};
  const Design firsts[] = {RainbowShadow(), WingLiner(), HeartCheeks(), LeafMask()};
  set.secondNames = {"Glitter", "Lashes", "Sparkles"};
  const Design seconds[] = {GlitterDots(), Lashes(), Sparkles()};
  std::vector<Layer> secondLayers;
  for (const std::string& name : set.secondNames) {
    // The number of designs pushed so far is the index of this one, so it must be read before the
    // push below.
    const Design& design = seconds[set.secondDesigns.size()];
    set.secondDesigns.push_back(DesignAlone(name, design));
    secondLayers.push_back(Cover(design));
  }
  for (size_t i = 0; i < set.firstNames.size(); ++i) {
    // Needed only within this pass: Face copies the blended result into its texture, and the three
    // second-layer faces reuse this layer.
    const Layer firstLayer = Cover(firsts[i]);
    patterns::Layer1 first;
    first.layer1 = Face("Layer1" + set.firstNames[i], face, {&firstLayer});
    for (size_t k = 0; k < set.secondNames.size(); ++k) {
      patterns::Layer2 second;
      second.layer2 = Face("Layer2" + set.firstNames[i] + set.secondNames[k], face, {&firstLayer, &secondLayers[k]});
      first.list.push_back(std::move(second));
    }
    set.layers.push_back(std::move(first));
  }
  return set;
}

}  // namespace

const EyePatternSet& EyePatterns() {
  // A function-local static, so the drawing cost falls on the first call and the returned
  // reference stays valid until the program exits.
  static const EyePatternSet set = Draw();
  return set;
}

}  // namespace art
