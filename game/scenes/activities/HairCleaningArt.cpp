/*
 * Draws the hair wash's pictures from formulas over texture coordinates, with one shared outline
 * test deciding where hair may appear. A full set is drawn the first time a fur tone is asked for
 * and kept as a master. Callers get a set whose paintable textures are fresh copies, so paint from
 * one wash does not show up in the next. The hair itself is drawn in fixed colours; the fur tone
 * changes the head.
 */
#include "game/scenes/activities/HairCleaningArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"
#include "game/scenes/art/VectorArt.h"

namespace art {

namespace {

using engine::Color;

constexpr int kHairSize = 256;
// The head fills most of the close-up, so it is drawn at about its size on screen.
constexpr int kHeadSize = 512;
constexpr float kPi = 3.14159265f;

Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

// Gives 0 to 1 across the picture, as lines along v. The inner sine shifts them sideways by up to
// 2.5 radians, and a larger `waves` makes them wriggle more often from top to bottom.
float Strands(float u, float v, float waves) {
  return 0.5f + 0.5f * std::sin(u * 70.0f + std::sin(v * waves) * 2.5f);
}

// Outside the hair every picture is clear, so the head shows through.
TexturePtr Hair(const std::string& name, const std::function<Color(float u, float v)>& strand) {
  return Drawn(name, kHairSize, [&](float u, float v) { return InHair(u, v) ? strand(u, v) : Color::Clear; });
}

const Color kFur{0.93f, 0.72f, 0.45f, 1.0f};
const Color kDark{0.62f, 0.42f, 0.24f, 1.0f};

TexturePtr Dirty(int variant) {
  // Moves the mud patches so the variants differ: 1.7, 3.4 and 5.1 for variants 0, 1 and 2.
  const float shift = 1.7f * static_cast<float>(variant + 1);
  return Hair("DirtyHair" + std::to_string(variant), [&](float u, float v) {
    const float mud = std::sin(u * 17.0f + shift) * std::sin(v * 13.0f - shift);
    const Color hair = Mix(kDark, kFur, 0.55f + 0.3f * Strands(u, v, 9.0f));
    // The product of two sines runs from -1 to 1, so the 0.45 limit leaves separate blotches
    // rather than an even coat. They are mixed in at three quarters, which lets some of the
    // strands show through.
    return mud > 0.45f ? Mix(hair, Color(0.4f, 0.3f, 0.18f, 1.0f), 0.75f) : hair;
  });
}

TexturePtr Style(int variant) {
  return Hair("HairStyle" + std::to_string(variant), [&](float u, float v) {
    switch (variant) {
      case 0: {  // a braid-ready parting with smooth sides
        const float side = std::fabs(u - 0.5f);
        // The parting is 0.04 of the picture wide, centred on u = 0.5.
        return side < 0.02f ? kDark : Mix(kFur, Color(1.0f, 0.85f, 0.6f, 1.0f), Strands(u, v, 3.0f) * 0.6f);
      }
      case 1:  // soft waves
        return Mix(kDark, kFur, 0.4f + 0.6f * (0.5f + 0.5f * std::sin(v * 40.0f + std::sin(u * 12.0f) * 3.0f)));
      default: {  // round curls
        // The picture is cut into 8 by 8 cells, each measured from its own centre. At u = 0.3, 2.4
        // leaves 0.4, so cu is -0.1. A ring of radius 0.3 and half-width 0.08 reaches 0.38, which
        // keeps it clear of the cell's edge at 0.5.
        const float cu = std::fmod(u * 8.0f, 1.0f) - 0.5f;
        const float cv = std::fmod(v * 8.0f, 1.0f) - 0.5f;
        const float ring = std::fabs(std::hypot(cu, cv) - 0.3f);
        return ring < 0.08f ? kDark : kFur;
      }
    }
  });
}

// Where the spray colour lands on each style: streaks that follow its shape.
TexturePtr PaintPattern(int variant) {
  return Drawn("HairPaint" + std::to_string(variant), kHairSize, [&](float u, float v) {
    if (!InHair(u, v)) return Color::Clear;
    const float twist = static_cast<float>(variant);
    // The streaks get finer and more slanted with the variant: the u factor is 18, 24, 30 and the
    // v factor 0, 3, 6, so the first style's streaks run straight down.
    const float streak = std::sin(u * (18.0f + 6.0f * twist) + v * 3.0f * twist);
    // Between streaks the pattern keeps 0.35 alpha, so the colour is thinner there but not
    // missing.
    return streak > 0.2f ? Color::White : Color(1.0f, 1.0f, 1.0f, 0.35f);
  });
}

}  // namespace

// v grows downwards. The hair lies inside an oval and above a wavy lower edge. At u = 0.5 the
// cosine is -1, so the edge is at 0.62 - 0.08 = 0.54; at u = 1/3 it is 1 and the edge drops to
// about 0.68. Other pictures and the wash's collider layout use this same test, so a change here
// moves them all.
bool InHair(float u, float v) {
  const float du = (u - 0.5f) / 0.47f;
  const float dv = (v - 0.5f) / 0.46f;
  const float fringe = 0.62f + 0.08f * std::cos(u * 2.0f * kPi * 3.0f) - 0.1f * std::fabs(u - 0.5f);
  return du * du + dv * dv < 1.0f && v < fringe;
}

std::vector<engine::Color> HairWashColours() {
  return {{0.95f, 0.25f, 0.45f, 1.0f}, {0.55f, 0.3f, 0.9f, 1.0f}, {0.2f, 0.7f, 0.95f, 1.0f},
          {0.3f, 0.85f, 0.45f, 1.0f},  {1.0f, 0.75f, 0.15f, 1.0f}, {0.95f, 0.45f, 0.15f, 1.0f}};
}

namespace {

HairWashArt Draw(int furTone) {
  HairWashArt art;
  for (int i = 0; i < 3; ++i) art.dirty.push_back(Dirty(i));
  art.clear = engine::Texture::Solid(kHairSize, kHairSize, Color::Clear, "Transparent");
  art.washed = Hair("WashedHair", [](float u, float v) {
    return Mix(Color(0.5f, 0.33f, 0.2f, 1.0f), Color(0.8f, 0.6f, 0.4f, 1.0f), Strands(u, v, 2.0f));
  });
  art.capped = Hair("HairCap", [](float u, float v) {
    const float pleat = 0.5f + 0.5f * std::sin(u * 60.0f);
    // The cap covers the hair down to v = 0.55; the ends below it stay dark.
    return v < 0.55f ? Mix(Color(0.98f, 0.6f, 0.75f, 1.0f), Color::White, 0.25f * pleat) : kDark;
  });
  art.dry = Hair("DryHair",
                 [](float u, float v) { return Mix(kFur, Color(1.0f, 0.88f, 0.7f, 1.0f), Strands(u, v, 6.0f)); });
  art.spiky = Hair("HairSpikes", [](float u, float v) {
    const float spike = std::fabs(std::fmod(u * 14.0f + v * 2.0f, 1.0f) - 0.5f);
    return spike < 0.12f ? kDark : Mix(kFur, Color(1.0f, 0.9f, 0.75f, 1.0f), v);
  });
  for (int i = 0; i < 3; ++i) {
    art.styles.push_back(Style(i));
    art.paintPatterns.push_back(PaintPattern(i));
  }
  art.colours = HairWashColours();
  // Each label is a disc of its spray colour on white, pushed in colour order so one index serves
  // both lists.
  for (size_t i = 0; i < art.colours.size(); ++i) {
    const Color colour = art.colours[i];
    auto label = Drawn("SprayLabel" + std::to_string(i), 32, [&](float u, float v) {
      return std::hypot(u - 0.5f, v - 0.5f) < 0.4f ? colour : Color::White;
    });
    art.labels.push_back(engine::Sprite::FromTexture(label));
  }
  const FurColours fur = FurTone(furTone);
  art.head = VectorTexture("cat/closeup-head", kHeadSize, kHeadSize,
                           {{"fur", fur.coat}, {"muzzle", palette::Muzzle}, {"iris", palette::EyeIris}});
  return art;
}

}  // namespace

// Drawn once per fur tone; every wash paints on copies of its own. The head is shared, as
// every vector picture is, since nothing paints on it.
HairWashArt DrawHairWashArt(int furTone) {
  static std::map<int, HairWashArt> drawn;
  auto found = drawn.find(furTone);
  if (found == drawn.end()) found = drawn.emplace(furTone, Draw(furTone)).first;
  const HairWashArt& master = found->second;
  // Copies the struct, but its texture pointers still lead to the master's pictures; the lines
  // below replace the ones that need to be this wash's own.
  HairWashArt art = master;
  art.dirty = Copies(master.dirty);
  art.styles = Copies(master.styles);
  art.paintPatterns = Copies(master.paintPatterns);
  for (TexturePtr* texture : {&art.washed, &art.capped, &art.dry, &art.spiky, &art.clear}) *texture = (*texture)->Copy();
  art.labels.clear();
  // A sprite holds on to its texture, so a new sprite is made round each copied one.
  for (const auto& label : master.labels) art.labels.push_back(engine::Sprite::FromTexture(label->GetTexture()->Copy()));
  return art;
}

}  // namespace art
