#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/sprite.h"
#include "engine/texture.h"
#include "game/scenes/art/VectorArt.h"

// The pictures of the nail pedicure and the nail cutting: the cat's paws and face in every
// fur tone, and the little things on them (foam, drops, dirt, long nails, cut marks).
namespace nail_art {

using SpritePtr = std::shared_ptr<engine::Sprite>;
using Sprites = std::vector<SpritePtr>;

// A drawing of svg/ as a sprite `width` units wide at the close-up's scale.
SpritePtr Picture(std::string_view name, float width, const art::Recolour& colours = {});

// One per fur tone, in the order of the cat's face tones.
Sprites FaceTones(float width);
Sprites HindPawTones(float width);

SpritePtr Foam(float width);
SpritePtr Drop(float width);
SpritePtr Dirt(float width);
SpritePtr LongNail(float width);
// The ring that shows where to cut.
SpritePtr CutMark(float width);

}  // namespace nail_art
