#pragma once

#include <memory>
#include <vector>

#include "engine/color.h"
#include "engine/sprite.h"
#include "engine/texture.h"

// The pictures of the back-hair activities: a long curtain of hair hanging from the back
// of the head, tangled, combed straight, with its uneven ends and cut level, and what the
// spray paints it with.
namespace art {

struct BackHairArt {
  using TexturePtr = std::shared_ptr<engine::Texture>;
  TexturePtr neat;       // combed long hair, under the tangles
  TexturePtr tangled;    // frizzy strands over it, clear between them
  TexturePtr straight;   // sleek long hair with its uneven ends
  TexturePtr level;      // sleek hair cut level
  TexturePtr ends;       // just the uneven ends below the cut, clear above it
  TexturePtr paintMask;  // the strands the spray's colour follows
  TexturePtr clear;      // at the size of the hair pictures, so paint on it is as fine
  TexturePtr head;       // the back of the cat's head, ears up
  std::vector<engine::Color> colours;
  std::vector<std::shared_ptr<engine::Sprite>> labels;  // one per colour, same order
};

// Drawn once per fur tone; each call gives copies of its own to paint on.
BackHairArt DrawBackHairArt(int furTone);

}  // namespace art
