#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/texture.h"

// Every picture of the game is drawn here at load time: no art files ship with it.
namespace art {

using TexturePtr = std::shared_ptr<engine::Texture>;

// A texture whose every texel comes from a function of its coordinates in 0..1.
template <class Texel>
TexturePtr Drawn(const std::string& name, int size, const Texel& texel) {
  auto texture = engine::Texture::Create(size, size, name);
  const float side = static_cast<float>(size);
  for (int y = 0; y < std::min(size, texture->Height()); ++y) {
    engine::Rgba8* row = texture->Row(y);
    const float v = (static_cast<float>(y) + 0.5f) / side;
    for (int x = 0; x < std::min(size, texture->Width()); ++x)
      row[x] = engine::Color(texel((static_cast<float>(x) + 0.5f) / side, v)).ToRgba8();
  }
  return texture;
}

// Fresh copies of pictures drawn once, for callers that paint on what they get.
std::vector<TexturePtr> Copies(const std::vector<TexturePtr>& drawn);

// The colours of one fur tone: its coat and its darker markings.
struct FurColours {
  engine::Color coat, marks;
};
inline constexpr int kFurTones = 4;
// Tones outside 0..kFurTones-1 read as the first.
int KnownTone(int tone);
FurColours FurTone(int tone);

// The cat's skin tones: the face and body lists, in the same order.
std::vector<TexturePtr> FaceTones();
std::vector<TexturePtr> BodyTones();
TexturePtr Transparent();
// The face of a skin tone under smears of mud, for the face wash; tones out of range read as the first.
TexturePtr DirtyFace(int tone);
// Paints the dirty face of a tone over `face`, which keeps its name and its users.
void PaintDirtyFace(engine::Texture& face, int tone);
// The skins of one tool: stripes, dots and checks in colours of its own.
std::vector<TexturePtr> ToolSkins(const std::string& tool, int count);
// Clothes and accessories: a few patterned swatches in distinct colours.
std::vector<TexturePtr> Swatches(const std::string& prefix, int count);

}  // namespace art
