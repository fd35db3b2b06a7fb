/*
 * Makes the pictures for the nail activities in three ways: named vector drawings recoloured per
 * fur tone, small shapes worked out pixel by pixel from distances, and SVG text put together here
 * for the hand and the nail pieces. Sprites are sized in close-up units, with the texture's pixels
 * fitted to the width asked for. The hand's looks are bare textures of one size, so they can be
 * laid over each other. Shapes, hands and nail pieces are kept in statics after the first drawing
 * and shared by later calls.
 */
#include "game/scenes/activities/NailArt.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <map>
#include <string>

#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"

namespace nail_art {

namespace {

namespace palette = art::palette;
using engine::Color;

// Pixels per unit of the close-ups: a unit is about 24 pixels of the 540-wide window, drawn
// at twice that so the pictures stay crisp on the reference canvas.
constexpr float kPixelsPerUnit = 48.0f;

// Rounds to whole pixels and never goes below 8, so a tiny picture still has something to draw on:
// 1.9 units give 91 pixels, 0.1 units give 8 and not 5.
int Pixels(float units) { return std::max(8, static_cast<int>(std::lround(units * kPixelsPerUnit))); }

// The scale comes from the texture's real width, so the sprite is exactly `width` units wide at
// any resolution: 64 pixels shown 2 units wide make 32 pixels per unit. `width` must be above
// zero.
SpritePtr Sprite(const art::TexturePtr& texture, float width) {
  return engine::Sprite::FromTexture(texture, {0.5f, 0.5f}, static_cast<float>(texture->Width()) / width);
}

float Distance(float u, float v, float cu, float cv) { return std::hypot(u - cu, v - cv); }

// Inside any of the circles, with an ink rim; clear outside.
Color Blobs(float u, float v, std::initializer_list<std::array<float, 3>> circles, Color fill) {
  // Radius minus distance is the depth inside a circle, negative outside it. Taking the largest
  // depth joins the circles into one shape, so the ink rim follows the outer outline and does not
  // cross the overlaps. Starting at -1 leaves the picture clear when there are no circles.
  float inside = -1.0f;
  for (const auto& [cu, cv, r] : circles) inside = std::max(inside, r - Distance(u, v, cu, cv));
  if (inside < 0.0f) return Color::Clear;
  return inside < 0.035f ? palette::Ink : fill;
}

}  // namespace

// The height follows from the drawing's own proportions, so only the width is asked for: an aspect
// of 0.5 at 2 units wide gives 96 by 192 pixels.
SpritePtr Picture(std::string_view name, float width, const art::Recolour& colours) {
  const float height = width / art::VectorAspect(name);
  return Sprite(art::VectorTexture(name, Pixels(width), Pixels(height), colours), width);
}

// The position in the list is the fur tone. Only the coat changes with it; muzzle and iris are the
// same in each picture.
Sprites FaceTones(float width) {
  Sprites faces;
  for (int tone = 0; tone < art::kFurTones; ++tone)
    faces.push_back(Picture("cat/closeup-head", width,
                            {{"fur", art::FurTone(tone).coat}, {"muzzle", palette::Muzzle}, {"iris", palette::EyeIris}}));
  return faces;
}

Sprites HindPawTones(float width) {
  Sprites paws;
  for (int tone = 0; tone < art::kFurTones; ++tone)
    paws.push_back(Picture("cat/hindpaw", width, {{"fur", art::FurTone(tone).coat}, {"marks", art::FurTone(tone).marks}}));
  return paws;
}

// The texture is drawn on the first call at a fixed 64 pixels and shared afterwards; `width` only
// changes the scale of the sprite laid on it.
SpritePtr Foam(float width) {
  static const art::TexturePtr foam = art::Drawn("NailFoam", 64, [](float u, float v) {
    return Blobs(u, v, {{{0.32f, 0.55f, 0.24f}}, {{0.64f, 0.52f, 0.27f}}, {{0.48f, 0.32f, 0.22f}}}, palette::Foam);
  });
  return Sprite(foam, width);
}

SpritePtr Drop(float width) {
  static const art::TexturePtr drop = art::Drawn("NailDrop", 64, [](float u, float v) {
    // A round bottom (v grows downwards) drawn up to a point at the top.
    const float round = 0.28f - Distance(u, v, 0.5f, 0.64f);
    // The half-width grows evenly from 0 at v = 0.1 to 0.28 at v = 0.64, where it meets the circle
    // at its widest, so tip and bottom join without a step. Below that line -1 leaves the circle
    // alone to decide.
    const float point = v < 0.64f ? (v - 0.1f) / 0.54f * 0.28f - std::abs(u - 0.5f) : -1.0f;
    const float inside = std::max(round, point);
    if (inside < 0.0f) return Color::Clear;
    if (inside < 0.03f) return palette::Ink;
    return Distance(u, v, 0.42f, 0.58f) < 0.07f ? Color::White : palette::Water;
  });
  return Sprite(drop, width);
}

SpritePtr Dirt(float width) {
  static const art::TexturePtr dirt = art::Drawn("NailDirt", 64, [](float u, float v) {
    float inside = -1.0f;
    for (const auto& [cu, cv, r] : {std::array<float, 3>{0.4f, 0.45f, 0.25f}, {0.62f, 0.58f, 0.2f}, {0.35f, 0.68f, 0.14f}})
      inside = std::max(inside, r - Distance(u, v, cu, cv));
    // One flat alpha for the joined shape: the paw shows through a little, and overlapping circles
    // come out no darker.
    return inside < 0.0f ? Color::Clear : palette::Dirt.WithAlpha(0.85f);
  });
  return Sprite(dirt, width);
}

SpritePtr LongNail(float width) { return Picture("cat/claw", width); }

SpritePtr CutMark(float width) {
  static const art::TexturePtr mark = art::Drawn("NailCutMark", 64, [](float u, float v) {
    const float d = Distance(u, v, 0.5f, 0.5f);
    // The ring lies between radii 0.3 and 0.46, with ink 0.04 wide along both edges and yellow
    // between them.
    if (d > 0.46f || d < 0.3f) return Color::Clear;
    return d > 0.42f || d < 0.34f ? palette::Ink : palette::Sunshine;
  });
  return Sprite(mark, width);
}

}  // namespace nail_art

namespace nail_art {

namespace {

// Alpha is dropped. The clamp holds each channel to two digits, so the text is always seven
// characters and its end mark, just filling the buffer; 0.5 becomes 128, written 80.
std::string Hex(engine::Color colour) {
  char text[8];
  auto byte = [](float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); };
  std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(colour.r), byte(colour.g), byte(colour.b));
  return text;
}

enum class Fur { Rough, Smooth, TuftsOnly };

// The paw, drawn in the hand's pixels: the arm from the top, the palm, four fingers down
// and their nails, and the fur either in tufts sticking out or lying smooth; or the tufts
// alone, clear everywhere else, to lie over a smooth paw.
std::string HandSvg(const art::FurColours& fur, Fur hair, bool longNails) {
  const std::string coat = Hex(fur.coat), marks = Hex(fur.marks);
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 460 560">)";
  // TuftsOnly counts as rough, so its tufts come from the same loop as the rough paw's and fall on
  // the same pixels.
  const bool rough = hair != Fur::Smooth;
  // The paw is still written out but not shown. The group must be closed before the tufts are
  // added, or they would vanish with it.
  if (hair == Fur::TuftsOnly) svg += R"(<g display="none">)";
  svg += R"(<path d="M150 0 L150 250 L310 250 L310 0 Z" fill=")" + coat + R"(" stroke="#4A2E3A" stroke-width="12"/>)";
  svg += R"(<ellipse cx="230" cy="330" rx="170" ry="120" fill=")" + coat + R"(" stroke="#4A2E3A" stroke-width="12"/>)";
  for (float u : kNailU) {
    // The view box is as wide as the hand's picture, so these fractions land on whole pixels 110,
    // 189, 270 and 349, and code that uses kNailU on the picture finds the same nails. Moving the
    // fingers means changing kNailU, not this line.
    const int x = static_cast<int>(u * 460.0f);
    const std::string cx = std::to_string(x);
    if (longNails) {
      svg += R"(<path d="M)" + std::to_string(x - 18) + R"( 440 Q)" + cx + R"( 560 )" + std::to_string(x + 6) +
             R"( 508 Q)" + std::to_string(x + 22) + R"( 470 )" + std::to_string(x + 18) +
             R"( 440 Z" fill="#FFF6EE" stroke="#4A2E3A" stroke-width="6" stroke-linejoin="round"/>)";
    } else {
      svg += R"(<path d="M)" + std::to_string(x - 17) + R"( 448 Q)" + cx + R"( 486 )" + std::to_string(x + 17) +
             R"( 448 Z" fill="#FFE4EA" stroke="#4A2E3A" stroke-width="6" stroke-linejoin="round"/>)";
    }
    // Drawn after the nail so that the finger covers its root. The finger ends near y = 461 with
    // its outline: a long nail reaches to about 524, a trimmed one only to about 467.
    svg += R"(<ellipse cx=")" + cx + R"(" cy="410" rx="40" ry="46" fill=")" + coat +
           R"(" stroke="#4A2E3A" stroke-width="10"/>)";
    svg += R"(<ellipse cx=")" + cx + R"(" cy="404" rx="16" ry="18" fill="#FF9EB5" opacity="0.8"/>)";
  }
  svg += R"(<path d="M190 318 q40 -46 80 0 q8 30 -40 34 q-48 -4 -40 -34 Z" fill="#FF9EB5" stroke="#4A2E3A" stroke-width="6"/>)";
  if (hair == Fur::TuftsOnly) svg += "</g>";
  if (rough) {
    // Tufts poke out of the arm's sides and the palm, every which way.
    for (int i = 0; i < 9; ++i) {
      const int y = 20 + i * 28;
      const std::string left = std::to_string(150), right = std::to_string(310), at = std::to_string(y);
      svg += R"(<path d="M)" + left + " " + at + " l-34 " + std::to_string(i % 2 ? -14 : 12) + " l26 10" +
             R"(" stroke=")" + marks + R"(" stroke-width="8" fill="none" stroke-linecap="round"/>)";
      svg += R"(<path d="M)" + right + " " + at + " l34 " + std::to_string(i % 2 ? 12 : -14) + " l-26 10" +
             R"(" stroke=")" + marks + R"(" stroke-width="8" fill="none" stroke-linecap="round"/>)";
      svg += R"(<path d="M)" + std::to_string(170 + (i * 37) % 120) + " " + std::to_string(30 + i * 26) + " l" +
             std::to_string(i % 2 ? 22 : -22) + " -18 l" + std::to_string(i % 2 ? -8 : 8) + R"( 26" stroke=")" +
             marks + R"(" stroke-width="7" fill="none" stroke-linecap="round"/>)";
    }
  } else {
    // Smooth fur: long strands lying down the arm.
    for (int x = 175; x <= 285; x += 22)
      svg += R"(<path d="M)" + std::to_string(x) + R"( 20 Q)" + std::to_string(x + 6) + R"( 130 )" + std::to_string(x) +
             R"( 240" stroke=")" + marks + R"(" stroke-width="6" fill="none" stroke-linecap="round" opacity="0.6"/>)";
  }
  // The shine comes after the hidden group has closed, so it has to be left out for the tufts by
  // hand.
  if (hair != Fur::TuftsOnly)
    svg += R"(<path d="M100 300 q30 -40 80 -44" stroke="#FFFFFF" stroke-width="12" fill="none" stroke-linecap="round" opacity="0.5"/>)";
  svg += "</svg>";
  return svg;
}

// `look` has to tell the hair and nail choices apart, since the name is made only of it and the
// tone, as in "HandCut2".
art::TexturePtr Hand(int tone, Fur hair, bool longNails, const char* look) {
  return art::RenderSvg(HandSvg(art::FurTone(tone), hair, longNails), kHandWidth, kHandHeight,
                        std::string("Hand") + look + std::to_string(tone));
}

// Mud splashed over the palm and the fingers; clear everywhere else.
art::TexturePtr DirtOverlay(int variant) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 460 560"><g fill=")" +
                    Hex(art::palette::Dirt) + R"(" opacity="0.85">)";
  for (int i = 0; i < 7; ++i) {
    // Multiplying and wrapping scatters the blobs the same way on every run, with x from 130 to
    // 329 and y from 120 to 419. Blob 2 of variant 1 lands at 130 + 195 = 325 and 120 + 235 = 355.
    // Sizes depend on the blob alone, so variants differ only in where the mud lies.
    const int x = 130 + ((i * 71 + variant * 53) % 200);
    const int y = 120 + ((i * 97 + variant * 41) % 300);
    svg += R"(<ellipse cx=")" + std::to_string(x) + R"(" cy=")" + std::to_string(y) + R"(" rx=")" +
           std::to_string(22 + (i * 13) % 20) + R"(" ry=")" + std::to_string(16 + (i * 7) % 14) + R"("/>)";
  }
  svg += "</g></svg>";
  return art::RenderSvg(svg, kHandWidth, kHandHeight, "HandDirt" + std::to_string(variant));
}

}  // namespace

// The caller gets its own lists, but their entries still point at the shared pictures, so painting
// on one directly would show in every later spawn.
HandLooks DrawHands() {
  // The same pictures for every spawn, drawn once: they are shown, and copied into the
  // paintable layer, but never painted on themselves.
  static const HandLooks drawn = [] {
    HandLooks looks;
    for (int tone = 0; tone < art::kFurTones; ++tone) {
      looks.rough.push_back(Hand(tone, Fur::Rough, true, "Rough"));
      looks.tufts.push_back(Hand(tone, Fur::TuftsOnly, true, "Tufts"));
      looks.straight.push_back(Hand(tone, Fur::Smooth, true, "Straight"));
      looks.cut.push_back(Hand(tone, Fur::Smooth, false, "Cut"));
    }
    // Dirt is indexed by variant, not by fur tone like the four lists above.
    for (int variant = 0; variant < 3; ++variant) looks.dirt.push_back(DirtOverlay(variant));
    return looks;
  }();
  return drawn;
}

std::vector<engine::Color> NailPieceColours() {
  namespace palette = art::palette;
  return {palette::Candy, palette::Aqua, palette::Sunshine, palette::Grape, palette::Coral, palette::Grass};
}

SpritePtr NailPiece(engine::Color colour, float width) {
  // Each panel build and each piece dragged out asks again; a colour and size is drawn once.
  static std::map<std::string, art::TexturePtr> drawn;
  const std::string name = "NailPiece" + Hex(colour);
  // 1.25 is the drawing's own 80 to 64, so the piece is not stretched: 2 units wide gives 96 by
  // 120 pixels.
  const int across = Pixels(width), down = Pixels(width * 1.25f);
  // A new key puts an empty pointer in the map, and the reference lets the drawing below fill that
  // same entry. The key holds the size in pixels, so widths that round alike share a picture,
  // while the sprite still gets the exact width asked for.
  art::TexturePtr& piece = drawn[name + "@" + std::to_string(across) + "x" + std::to_string(down)];
  if (!piece)
    piece = art::RenderSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 80"><path d="M8 10 Q32 -2 56 10 L54 60 Q32 82 10 60 Z" fill=")" +
            Hex(colour) +
            R"(" stroke="#4A2E3A" stroke-width="5" stroke-linejoin="round"/><path d="M20 18 L18 48" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.7"/><circle cx="40" cy="30" r="5" fill="#FFFFFF" opacity="0.9"/></svg>)",
        across, down, name);
  return Sprite(piece, width);
}

}  // namespace nail_art
