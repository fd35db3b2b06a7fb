#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/texture.h"

// What the desktop's SVG renderer and the browser's share, so that both draw a picture the
// same way: the tile a picture that cannot be drawn leaves, how a drawing is fitted to the
// size asked for, and how premultiplied pixels become a texture's straight ones.
namespace art::svg {

// A side of a rendered picture, brought into the sizes a texture can have.
int ClampedSide(int side);

// The plain grey tile that stands where a picture could not be drawn.
std::shared_ptr<engine::Texture> GreyTile(int width, int height, std::string name);

// A premultiplied pixel as straight RGBA, rounded to the nearest value.
engine::Rgba8 Straight(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
// The texture's pixels, read as premultiplied RGBA bytes, made straight in place.
void StraightenInPlace(engine::Texture& texture);

// The same drawing as an SVG document whose own size is width x height, so a renderer that
// draws a document at its own size gives what the desktop's gives when it fits the
// document into that box: the view box scaled to fit, centred (or as the file's
// preserveAspectRatio says); a document with a size but no view box scaled as if its size
// were its view box. Empty when the text has no <svg> element to start with.
std::optional<std::string> SizedTo(std::string_view svg, int width, int height);

}  // namespace art::svg
