#include "game/scenes/activities/NailArt.h"

#include <algorithm>
#include <cmath>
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

int Pixels(float units) { return std::max(8, static_cast<int>(std::lround(units * kPixelsPerUnit))); }

SpritePtr Sprite(const art::TexturePtr& texture, float width) {
  return engine::Sprite::FromTexture(texture, {0.5f, 0.5f}, static_cast<float>(texture->Width()) / width);
}

float Distance(float u, float v, float cu, float cv) { return std::hypot(u - cu, v - cv); }

// Inside any of the circles, with an ink rim; clear outside.
Color Blobs(float u, float v, std::initializer_list<std::array<float, 3>> circles, Color fill) {
  float inside = -1.0f;
  for (const auto& [cu, cv, r] : circles) inside = std::max(inside, r - Distance(u, v, cu, cv));
  if (inside < 0.0f) return Color::Clear;
  return inside < 0.035f ? palette::Ink : fill;
}

}  // namespace

SpritePtr Picture(std::string_view name, float width, const art::Recolour& colours) {
  const float height = width / art::VectorAspect(name);
  return Sprite(art::VectorTexture(name, Pixels(width), Pixels(height), colours), width);
}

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
    return inside < 0.0f ? Color::Clear : palette::Dirt.WithAlpha(0.85f);
  });
  return Sprite(dirt, width);
}

SpritePtr LongNail(float width) { return Picture("cat/claw", width); }

SpritePtr CutMark(float width) {
  static const art::TexturePtr mark = art::Drawn("NailCutMark", 64, [](float u, float v) {
    const float d = Distance(u, v, 0.5f, 0.5f);
    if (d > 0.46f || d < 0.3f) return Color::Clear;
    return d > 0.42f || d < 0.34f ? palette::Ink : palette::Sunshine;
  });
  return Sprite(mark, width);
}

}  // namespace nail_art
