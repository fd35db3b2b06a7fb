/*
 * Builds the cat's face and body skins, the muddied faces and the patterned skins in code. Each
 * set of tones is drawn on first use into a function-local static; FaceTones and BodyTones hand
 * out copies, so painting on a result leaves the masters intact. The muddy set starts from
 * FaceTones and so draws the clean faces first if needed. ToolSkins works differently: it caches
 * by name and count and returns the shared textures themselves, so its results must not be painted
 * on.
 */
#include "game/scenes/art/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "game/scenes/art/CatFaceLayout.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/VectorArt.h"

namespace art {

namespace {

// The face is seen close up, filling the screen.
constexpr int kFaceSize = 256;

// Converts hue, saturation and value to an opaque RGB colour. The whole part of the hue is
// dropped, so hues past 1 wrap round; the hue is expected to be 0 or more. Hue(0.05) gives h 0.3,
// c 0.57, x 0.171 and m 0.38, so the colour is about (0.95, 0.55, 0.38).
engine::Color Hue(float hue, float saturation = 0.6f, float value = 0.95f) {
  const float h = std::fmod(hue, 1.0f) * 6.0f;
  const float c = value * saturation;
  const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
  const float m = value - c;
  float r = 0, g = 0, b = 0;
  if (h < 1) r = c, g = x;
  else if (h < 2) r = x, g = c;
  else if (h < 3) g = c, b = x;
  else if (h < 4) g = x, b = c;
  else if (h < 5) r = x, b = c;
  else r = c, b = x;
  return {r + m, g + m, b + m, 1.0f};
}

engine::Color Shade(engine::Color base, float amount) {
  return {std::clamp(base.r + amount, 0.0f, 1.0f), std::clamp(base.g + amount, 0.0f, 1.0f),
          std::clamp(base.b + amount, 0.0f, 1.0f), base.a};
}

// The fur tones, each with its darker marking colour.
const FurColours kFurs[kFurTones] = {
    {palette::FurGinger, palette::Hex(0xD9823A)},
    {palette::FurGrey, palette::Hex(0x8E93A3)},
    {palette::FurCocoa, palette::Hex(0x86593A)},
    {palette::FurWhite, palette::Hex(0xE9DCCB)},
};

// Soft strokes of fur: short slanted strands, a little lighter or darker than the coat,
// laid in staggered rows so that the coat reads as fur and not as noise.
float Strands(float u, float v) {
  const float row = std::floor(v * 14.0f);
  const float along = u * 18.0f + row * 0.5f;
  const float cell = along - std::floor(along);
  const float across = v * 14.0f - row;
  // The strand's middle slides from 0.3 to 0.7 of the cell down the row, which gives the slant;
  // the factor 6 makes it fade out a sixth of a cell to either side.
  const float strand = std::clamp(1.0f - std::fabs(cell - 0.5f - (across - 0.5f) * 0.4f) * 6.0f, 0.0f, 1.0f);
  // The sine is zero at the top and bottom of a row, so strands fade out there instead of being
  // cut; odd rows lighten and even rows darken.
  return strand * std::sin(across * 3.14159f) * (static_cast<int>(row) % 2 ? 0.06f : -0.05f);
}

std::vector<TexturePtr> DrawFaceTones() {
  std::vector<TexturePtr> tones;
  for (const FurColours& fur : kFurs) {
    // The lids are painted on a copy, so the texture that VectorTexture returned stays as drawn.
    auto face = VectorTexture("cat/face", kFaceSize, kFaceSize,
                              {{"fur", fur.coat}, {"muzzle", palette::Muzzle}, {"stripe", fur.marks}})
                    ->Copy();
    face->SetName("FaceTone" + std::to_string(tones.size()));
    for (int y = 0; y < kFaceSize; ++y) {
      for (int x = 0; x < kFaceSize; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / kFaceSize, v = (static_cast<float>(y) + 0.5f) / kFaceSize;
        for (const face::Point& eye : face::kEyes) {
          // Mirrors the offset so that for either eye a positive u points towards the outer side
          // of the face.
          const float side = eye.u < 0.5f ? -1.0f : 1.0f;
          const engine::Color lid = face::ClosedLid((u - eye.u) * side, v - eye.v);
          if (lid.a <= 0.0f) continue;
          const engine::Color under = face->GetPixelColor(x, y);
          // Taking the larger alpha lets a lid cover a transparent pixel without thinning one that
          // is already solid.
          face->SetPixel(x, y, engine::Color::Lerp(under, lid.WithAlpha(1.0f), lid.a).WithAlpha(std::max(under.a, lid.a)));
        }
      }
    }
    tones.push_back(std::move(face));
  }
  return tones;
}

std::vector<TexturePtr> DrawBodyTones() {
  std::vector<TexturePtr> tones;
  for (const FurColours& fur : kFurs)
    tones.push_back(Drawn("BodyTone" + std::to_string(tones.size()), 128,
                          [&](float u, float v) { return Shade(fur.coat, Strands(u, v)); }));
  return tones;
}

// Mud in a few soft blobs over the cheeks, the brow and the chin, each ragged at its rim,
// with darker specks: a face that plainly wants washing, on the cat's own fur.
std::vector<TexturePtr> DrawDirtyFaces() {
  struct Blob {
    float u, v, radius;
  };
  static constexpr Blob kBlobs[] = {{0.20f, 0.64f, 0.13f}, {0.80f, 0.62f, 0.12f}, {0.50f, 0.24f, 0.11f},
                                    {0.38f, 0.84f, 0.09f}, {0.66f, 0.83f, 0.08f}};
  const engine::Color mud = palette::Hex(0x7A5230);
  std::vector<TexturePtr> tones = FaceTones();
  for (const TexturePtr& face : tones) {
    for (int y = 0; y < kFaceSize; ++y) {
      for (int x = 0; x < kFaceSize; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / kFaceSize, v = (static_cast<float>(y) + 0.5f) / kFaceSize;
        const engine::Color under = face->GetPixelColor(x, y);
        if (under.a <= 0.0f) continue;
        float cover = 0.0f;
        for (const Blob& blob : kBlobs) {
          const float du = u - blob.u, dv = v - blob.v;
          // The sine waves the rim by 12 % in three lobes, so radius 0.13 runs between about 0.114
          // and 0.146; blob.u shifts the phase from blob to blob.
          const float rim = blob.radius * (1.0f + 0.12f * std::sin(std::atan2(dv, du) * 3.0f + blob.u * 9.0f));
          const float inside = 1.0f - std::sqrt(du * du + dv * dv) / rim;
          // Cover is full once a third of the way in from the rim; overlapping blobs take the
          // stronger cover rather than adding up.
          cover = std::max(cover, std::clamp(inside * 3.0f, 0.0f, 1.0f));
        }
        const float speck = std::sin(u * 91.0f) * std::sin(v * 83.0f) > 0.93f ? 0.25f : 0.0f;
        const engine::Color dirt = Shade(mud, -speck);
        // At most 70 % mud, so the fur shows through, and the pixel's own alpha is kept.
        face->SetPixel(x, y, engine::Color::Lerp(under, dirt.WithAlpha(under.a), cover * 0.7f));
      }
    }
  }
  return tones;
}

}  // namespace

int KnownTone(int tone) { return tone >= 0 && tone < kFurTones ? tone : 0; }

FurColours FurTone(int tone) { return kFurs[KnownTone(tone)]; }

std::vector<TexturePtr> Copies(const std::vector<TexturePtr>& drawn) {
  std::vector<TexturePtr> copies;
  copies.reserve(drawn.size());
  for (const TexturePtr& texture : drawn) copies.push_back(texture->Copy());
  return copies;
}

// The skins are drawn once for the whole game; each scene paints on copies of its own.
std::vector<TexturePtr> FaceTones() {
  static const std::vector<TexturePtr> drawn = DrawFaceTones();
  return Copies(drawn);
}

std::vector<TexturePtr> BodyTones() {
  static const std::vector<TexturePtr> drawn = DrawBodyTones();
  return Copies(drawn);
}

TexturePtr Transparent() { return engine::Texture::Solid(4, 4, engine::Color::Clear, "Transparent"); }

namespace {

const engine::Texture& DirtyFacePicture(int tone) {
  static const std::vector<TexturePtr> drawn = DrawDirtyFaces();
  return *drawn[static_cast<size_t>(KnownTone(tone))];
}

}  // namespace

TexturePtr DirtyFace(int tone) {
  TexturePtr dirty = DirtyFacePicture(tone).Copy();
  dirty->SetName("DirtyFace");
  return dirty;
}

void PaintDirtyFace(engine::Texture& face, int tone) { face.CopyFrom(DirtyFacePicture(tone)); }

std::vector<TexturePtr> ToolSkins(const std::string& tool, int count) {
  // The salon asks again on every build; the skins are patterns that nothing paints on.
  static std::map<std::pair<std::string, int>, std::vector<TexturePtr>> drawn;
  // The lookup adds an empty list for a new key, which is then filled in place; a count of zero or
  // less leaves it empty.
  std::vector<TexturePtr>& skins = drawn[{tool, count}];
  if (!skins.empty() || count <= 0) return skins;
  for (int i = 0; i < count; ++i) {
    // The hue steps by 0.13 per skin from a start set by the name's length: a four-letter name
    // begins at 0.20, and its second skin gets 0.33.
    const engine::Color main = Hue(0.13f * static_cast<float>(i) + 0.05f * static_cast<float>(tool.size()));
    const engine::Color accent = Hue(0.13f * static_cast<float>(i) + 0.5f, 0.4f, 1.0f);
    skins.push_back(Drawn(tool + "Skin" + std::to_string(i), 32, [&, i](float u, float v) {
      switch (i % 3) {
        case 0: return std::fmod(u * 4.0f, 1.0f) < 0.5f ? main : accent;                          // stripes
        case 1: return std::hypot(std::fmod(u * 4.0f, 1.0f) - 0.5f, std::fmod(v * 4.0f, 1.0f) - 0.5f) < 0.25f
                           ? accent : main;                                                      // dots
        default: return (static_cast<int>(u * 4.0f) + static_cast<int>(v * 4.0f)) % 2 ? main : accent;  // checks
      }
    }));
  }
  return skins;
}

std::vector<TexturePtr> Swatches(const std::string& prefix, int count) {
  return ToolSkins(prefix, count);
}

}  // namespace art
