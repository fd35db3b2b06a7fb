// The browser's SVG renderer. The page has no librsvg, and the game composes SVG text while
// it plays (cards, hands, gallery pictures), so pictures cannot all be drawn ahead of time;
// the browser's own SVG drawing answers only asynchronously, too late for a builder that
// wants its texture now. resvg compiled to WebAssembly (the npm package pinned in npm/)
// draws synchronously: the page loads it before the game's first frame
// (SvgRenderer_web.js) and each picture is one call into it.
#include <emscripten/emscripten.h>

#include <atomic>

#include "engine/debug_log.h"
#include "game/scenes/art/SvgSupport.h"
#include "game/scenes/art/VectorArt.h"

namespace {

enum Outcome { kDrawn = 0, kNoRenderer = 1, kNotDrawn = 2 };

// Draws an SVG document at its own size, width x height, into pixels as premultiplied
// RGBA bytes. Anything else than kDrawn leaves its reason in `reason`.
EM_JS(int, catsalon_draw_svg,
      (const char* text, int length, int width, int height, uint8_t* pixels, char* reason, int reasonSize), {
        var renderer = Module.catsalonSvgRenderer;
        if (!renderer) return 1;
        var drawing = null;
        var picture = null;
        try {
          drawing = new renderer.Resvg(HEAPU8.subarray(text, text + length), {font : {loadSystemFonts : false}});
          picture = drawing.render();
          if (picture.width !== width || picture.height !== height) {
            stringToUTF8('it came out ' + picture.width + 'x' + picture.height, reason, reasonSize);
            return 2;
          }
          HEAPU8.set(picture.pixels, pixels);
          return 0;
        } catch (error) {
          stringToUTF8(String(error && error.message ? error.message : error), reason, reasonSize);
          return 2;
        } finally {
          if (picture) picture.free();
          if (drawing) drawing.free();
        }
      });

}  // namespace

namespace art {

std::shared_ptr<engine::Texture> RenderSvg(std::string_view svgText, int width, int height, std::string textureName) {
  width = svg::ClampedSide(width);
  height = svg::ClampedSide(height);
  const std::optional<std::string> sized = svg::SizedTo(svgText, width, height);
  if (!sized) {
    engine::DebugLog::Error("VectorArt: \"" + textureName + "\" is not a picture: its text does not open with a readable <svg> tag");
    return svg::GreyTile(width, height, std::move(textureName));
  }
  auto texture = engine::Texture::Create(width, height, textureName);
  char reason[256] = "no reason given";
  const int outcome = catsalon_draw_svg(sized->data(), static_cast<int>(sized->size()), width, height,
                                        reinterpret_cast<uint8_t*>(texture->Data().data()), reason, sizeof reason);
  if (outcome == kDrawn) {
    svg::StraightenInPlace(*texture);
    return texture;
  }
  if (outcome == kNoRenderer) {
    // The page said why when the renderer failed to load; one line here is enough.
    static std::atomic<bool> reported = false;
    if (!reported.exchange(true))
      engine::DebugLog::Error("VectorArt: the page's SVG renderer is not loaded: pictures show as grey tiles");
  } else {
    engine::DebugLog::Error("VectorArt: \"" + textureName + "\" could not be drawn: " + reason);
  }
  return svg::GreyTile(width, height, std::move(textureName));
}

}  // namespace art
