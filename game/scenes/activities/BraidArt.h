#pragma once

#include <memory>
#include <vector>

#include "engine/texture.h"

// The pictures of the braid: the plait growing down the back hair one picture per swipe,
// and the two finished braids the cat wears with their colour layers (0 one long plait,
// 1 two plaited bunches).
namespace art {

struct BraidArt {
  using TexturePtr = std::shared_ptr<engine::Texture>;
  std::vector<TexturePtr> steps;  // in braiding order
  std::vector<TexturePtr> braids;
  std::vector<TexturePtr> masks;  // the braids' shapes in white, for the colour
};

BraidArt DrawBraidArt(int furTone);

}  // namespace art
