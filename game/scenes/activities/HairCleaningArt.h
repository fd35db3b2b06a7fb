#pragma once

#include <memory>
#include <vector>

#include "engine/color.h"
#include "engine/sprite.h"
#include "engine/texture.h"

// The pictures of the hair wash, drawn when the activity is built: the hair in each of
// its states, the styles with their paint patterns, and the colours with their can labels.
namespace art {

struct HairWashArt {
  using TexturePtr = std::shared_ptr<engine::Texture>;
  std::vector<TexturePtr> dirty;
  TexturePtr washed, capped, dry, spiky;
  std::vector<TexturePtr> styles;
  std::vector<TexturePtr> paintPatterns;  // one per style, same order
  std::vector<engine::Color> colours;
  std::vector<std::shared_ptr<engine::Sprite>> labels;  // one per colour, same order
  TexturePtr head;
  // Clear, at the size of the hair pictures, so paint on it is as fine as they are.
  TexturePtr clear;
};

// `furTone` is the cat's, so the close-up shows the cat that came in.
HairWashArt DrawHairWashArt(int furTone);
// Whether a texture coordinate of the hair pictures lies on the hair: a dome over the
// forehead with a fringe that dips in the middle.
bool InHair(float u, float v);
// The spray colours, in the order of the colour panel's buttons.
std::vector<engine::Color> HairWashColours();

}  // namespace art
