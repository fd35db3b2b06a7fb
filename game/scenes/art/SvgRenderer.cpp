// The desktop's SVG renderer: librsvg draws into a Cairo image surface. The browser's form
// is SvgRenderer_web.cpp beside it.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include "engine/debug_log.h"
#include "game/scenes/art/SvgSupport.h"
#include "game/scenes/art/VectorArt.h"

namespace art {

namespace {

// Cairo hands back premultiplied pixels in native-endian words; textures hold straight
// RGBA bytes.
void CopyFromSurface(cairo_surface_t* surface, engine::Texture& texture) {
  // Finishes any pending drawing; the pixel memory may only be read directly after this.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < texture.Height(); ++y) {
    // The stride is in bytes and may be wider than the row's pixels, so each row is found from it
    // and not from the width.
    const auto* words = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    engine::Rgba8* row = texture.Row(y);
    for (int x = 0; x < texture.Width(); ++x) {
      const uint32_t word = words[x];
      // Alpha sits in the top byte, then red, green and blue: the word 0x80402010 passes 0x40,
      // 0x20, 0x10 and alpha 0x80.
      row[x] = svg::Straight((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF, word >> 24);
    }
  }
}

}  // namespace

// When the text cannot be read or drawn, the reason is logged and a grey tile of the same clamped
// size and name is returned in place of the picture.
std::shared_ptr<engine::Texture> RenderSvg(std::string_view svg, int width, int height, std::string textureName) {
  width = svg::ClampedSide(width);
  height = svg::ClampedSide(height);
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (!handle) {
    engine::DebugLog::Error("VectorArt: \"" + textureName + "\" is not a picture librsvg can read: " +
                            (error ? error->message : "no reason given"));
    if (error) g_error_free(error);
    return svg::GreyTile(width, height, std::move(textureName));
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // The document is scaled into this box, whatever size it states for itself.
  const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  auto texture = engine::Texture::Create(width, height, textureName);
  if (drawn) {
    CopyFromSurface(surface, *texture);
  } else {
    engine::DebugLog::Error("VectorArt: \"" + textureName + "\" could not be drawn: " +
                            (error ? error->message : "no reason given"));
    texture = svg::GreyTile(width, height, std::move(textureName));
  }
  // Freed only after the message above has read it; a failed render sets error, a good one leaves
  // it null.
  if (error) g_error_free(error);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return texture;
}

}  // namespace art
