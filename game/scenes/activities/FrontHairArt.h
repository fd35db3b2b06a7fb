#pragma once

#include <memory>

#include "engine/texture.h"

// The pictures of the front-hair activities, on the shape of the hair wash's fringe
// (`art::InHair`): the neat fringe under the work, the shaggy strands the tools take
// away, and the sleek straight fringe the cat keeps.
namespace art {

struct FrontHairArt {
  using TexturePtr = std::shared_ptr<engine::Texture>;
  TexturePtr neat, shaggy, sleek;
  TexturePtr head;
};

// `furTone` is the cat's, so the close-up shows the cat that came in.
FrontHairArt DrawFrontHairArt(int furTone);

}  // namespace art
