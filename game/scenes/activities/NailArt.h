#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "game/scenes/art/ProceduralTextures.h"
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

// The paw of the hand care, front up, fingers down, drawn whole in each of its looks, one
// picture per fur tone for each (`kHandWidth` x `kHandHeight` pixels, one panel's texture).
inline constexpr int kHandWidth = 460;
inline constexpr int kHandHeight = 560;
struct HandLooks {
  std::vector<art::TexturePtr> rough;     // rough fur, long nails: before the comb
  std::vector<art::TexturePtr> tufts;     // the rough fur's tufts alone, to lie over a smooth paw
  std::vector<art::TexturePtr> straight;  // smooth fur, long nails: after the comb
  std::vector<art::TexturePtr> cut;       // smooth fur, trimmed nails: after the clipper
  // Dirt to wipe away, clear elsewhere; any of them lies on any paw.
  std::vector<art::TexturePtr> dirt;
};
HandLooks DrawHands();
// Where the nail tips are on the hand's picture, as fractions of its width and height.
inline constexpr float kNailTipsV = 0.9f;
inline constexpr float kNailU[] = {0.24f, 0.413f, 0.587f, 0.76f};

// The pieces of the design panel, each in its own colour with a shine.
std::vector<engine::Color> NailPieceColours();
SpritePtr NailPiece(engine::Color colour, float width);

}  // namespace nail_art
