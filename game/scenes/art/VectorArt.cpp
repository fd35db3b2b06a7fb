#include "game/scenes/art/VectorArt.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "engine/debug_log.h"
#include "game/scenes/art/EmbeddedArt.h"
#include "game/scenes/art/Palette.h"

namespace art {

namespace {

std::string HexRgb(const engine::Color& color) { return color.ToHex().substr(0, 7); }

std::string Recoloured(std::string_view source, const Recolour& colours) {
  std::string text(source);
  for (const auto& [key, colour] : colours) {
    const std::string placeholder = "{{" + key + "}}";
    const std::string value = HexRgb(colour);
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
      text.replace(at, placeholder.size(), value);
  }
  return text;
}

std::shared_ptr<engine::Texture> GreyTile(int width, int height, std::string name) {
  auto tile = engine::Texture::Create(width, height, std::move(name));
  tile->Fill(palette::Steel);
  return tile;
}

// Cairo hands back premultiplied pixels in native-endian words; textures hold straight
// RGBA bytes.
void CopyFromSurface(cairo_surface_t* surface, engine::Texture& texture) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < texture.Height(); ++y) {
    const auto* words = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    engine::Rgba8* row = texture.Row(y);
    for (int x = 0; x < texture.Width(); ++x) {
      const uint32_t word = words[x];
      const uint32_t a = word >> 24;
      if (a == 0) {
        row[x] = {};
        continue;
      }
      auto straight = [a](uint32_t premultiplied) {
        return static_cast<uint8_t>(std::min<uint32_t>(255, (premultiplied * 255 + a / 2) / a));
      };
      row[x] = {straight((word >> 16) & 0xFF), straight((word >> 8) & 0xFF), straight(word & 0xFF),
                static_cast<uint8_t>(a)};
    }
  }
}

struct Cache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<engine::Texture>> textures;
  std::set<std::string> reported;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

std::string CacheKey(std::string_view name, int width, int height, const Recolour& colours) {
  std::string key = std::string(name) + "@" + std::to_string(width) + "x" + std::to_string(height);
  for (const auto& [placeholder, colour] : colours) key += "|" + placeholder + "=" + colour.ToHex();
  return key;
}

}  // namespace

std::shared_ptr<engine::Texture> RenderSvg(std::string_view svg, int width, int height, std::string textureName) {
  width = std::clamp(width, 1, engine::Texture::kMaxSize);
  height = std::clamp(height, 1, engine::Texture::kMaxSize);
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (!handle) {
    engine::DebugLog::Error("VectorArt: \"" + textureName + "\" is not a picture librsvg can read: " +
                            (error ? error->message : "no reason given"));
    if (error) g_error_free(error);
    return GreyTile(width, height, std::move(textureName));
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  auto texture = engine::Texture::Create(width, height, textureName);
  if (drawn) {
    CopyFromSurface(surface, *texture);
  } else {
    engine::DebugLog::Error("VectorArt: \"" + textureName + "\" could not be drawn: " +
                            (error ? error->message : "no reason given"));
    texture = GreyTile(width, height, std::move(textureName));
  }
  if (error) g_error_free(error);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return texture;
}

std::shared_ptr<engine::Texture> VectorTexture(std::string_view name, int width, int height, const Recolour& colours) {
  Cache& cache = TheCache();
  const std::string key = CacheKey(name, width, height, colours);
  {
    std::lock_guard lock(cache.mutex);
    if (auto found = cache.textures.find(key); found != cache.textures.end()) return found->second;
  }
  const std::string_view source = VectorSource(name);
  std::shared_ptr<engine::Texture> texture;
  if (source.empty()) {
    std::lock_guard lock(cache.mutex);
    if (cache.reported.insert(std::string(name)).second)
      engine::DebugLog::Error("VectorArt: there is no picture \"" + std::string(name) + ".svg\"");
    texture = GreyTile(std::clamp(width, 1, engine::Texture::kMaxSize), std::clamp(height, 1, engine::Texture::kMaxSize),
                       std::string(name));
  } else {
    texture = RenderSvg(Recoloured(source, colours), width, height, std::string(name));
  }
  std::lock_guard lock(cache.mutex);
  return cache.textures.emplace(key, std::move(texture)).first->second;
}

std::shared_ptr<engine::Sprite> VectorSprite(std::string_view name, int width, int height, const Recolour& colours) {
  auto sprite = engine::Sprite::FromTexture(VectorTexture(name, width, height, colours));
  sprite->SetName(std::string(name));
  return sprite;
}

std::string_view VectorSource(std::string_view name) {
  for (const EmbeddedFile& file : EmbeddedArtFiles())
    if (file.name == name) return file.text;
  return {};
}

float VectorAspect(std::string_view name) {
  const std::string source(VectorSource(name));
  const size_t at = source.find("viewBox=\"");
  float x = 0, y = 0, width = 0, height = 0;
  if (at == std::string::npos ||
      std::sscanf(source.c_str() + at + 9, "%f %f %f %f", &x, &y, &width, &height) != 4 || width <= 0 || height <= 0)
    return 1.0f;
  return width / height;
}

std::vector<std::string_view> VectorNames() {
  std::vector<std::string_view> names;
  for (const EmbeddedFile& file : EmbeddedArtFiles()) names.push_back(file.name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace art
