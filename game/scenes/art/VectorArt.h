#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/color.h"
#include "engine/sprite.h"
#include "engine/texture.h"

// Pictures drawn as SVG files for this game (game/scenes/art/svg/, built into the
// executable) and rendered to textures, antialiased, at the size asked for: by librsvg on
// the desktop (SvgRenderer.cpp) and by the page's resvg in the browser (SvgRenderer_web.cpp).
namespace art {

// Colours put in place of "{{key}}" placeholders in a file, so one drawing serves every
// skin and fur tone: {"fur", palette::FurGinger} turns "{{fur}}" into "#F2A65A".
using Recolour = std::vector<std::pair<std::string, engine::Color>>;

// The picture "<name>.svg" (for example "tools/shampoo") scaled to fit width x height,
// centred, keeping its shape. Each name, size and colouring is rendered once and the
// texture shared after that, so call Copy() on it before painting on it. A file that
// is missing or that the renderer cannot read logs one error and gives a plain grey tile, so
// the scene still shows where the picture belongs.
std::shared_ptr<engine::Texture> VectorTexture(std::string_view name, int width, int height,
                                               const Recolour& colours = {});
// The same picture as a sprite with its pivot at the centre.
std::shared_ptr<engine::Sprite> VectorSprite(std::string_view name, int width, int height,
                                             const Recolour& colours = {});

// SVG text drawn once, not cached: for pictures a builder composes in code. Text that does
// not parse logs an error and gives the grey tile.
std::shared_ptr<engine::Texture> RenderSvg(std::string_view svg, int width, int height, std::string textureName);

// The text of "<name>.svg" as built into the executable; empty when there is none.
std::string_view VectorSource(std::string_view name);
// Width over height of the file's view box; 1 when it has none that reads.
float VectorAspect(std::string_view name);
// The names of every built-in file, sorted, for the contact sheet and the tests.
std::vector<std::string_view> VectorNames();

}  // namespace art
