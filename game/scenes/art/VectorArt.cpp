/*
 * Turns built-in SVG text into shared textures. A request becomes a key of name, size and colours;
 * on a miss the text is looked up by name, its placeholders are replaced, and the rendered picture
 * goes into the cache. One mutex guards both the textures and the names already reported missing,
 * and it is not held while a drawing is rendered. Nothing here removes an entry, so a texture
 * stays cached until the program ends.
 */
#include "game/scenes/art/VectorArt.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>

#include "engine/debug_log.h"
#include "game/scenes/art/EmbeddedArt.h"
#include "game/scenes/art/SvgSupport.h"

namespace art {

namespace {

std::string HexRgb(const engine::Color& color) { return color.ToHex().substr(0, 7); }

std::string Recoloured(std::string_view source, const Recolour& colours) {
  std::string text(source);
  for (const auto& [key, colour] : colours) {
    const std::string placeholder = "{{" + key + "}}";
    const std::string value = HexRgb(colour);
    // The search goes on after the inserted value, so a value is not scanned again. A placeholder
    // with no entry in the list stays in the text.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
      text.replace(at, placeholder.size(), value);
  }
  return text;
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

// Colours count in the order given: the same set in another order is a separate entry. With no
// colours, "ui/hand" at 110 x 110 gives "ui/hand@110x110".
std::string CacheKey(std::string_view name, int width, int height, const Recolour& colours) {
  std::string key = std::string(name) + "@" + std::to_string(width) + "x" + std::to_string(height);
  for (const auto& [placeholder, colour] : colours) key += "|" + placeholder + "=" + colour.ToHex();
  return key;
}

}  // namespace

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
    // Kept by name alone, so a missing picture asked for at several sizes is logged once.
    if (cache.reported.insert(std::string(name)).second)
      engine::DebugLog::Error("VectorArt: there is no picture \"" + std::string(name) + ".svg\"");
    texture = svg::GreyTile(width, height, std::string(name));
  } else {
    texture = RenderSvg(Recoloured(source, colours), width, height, std::string(name));
  }
  // Two threads can miss the same key and both render it; emplace keeps the first texture, and
  // both callers get that one.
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
  // The 9 steps over the attribute's name, equals sign and quote. "0 0 200 100" gives 2; commas
  // between the numbers stop the scan early and give 1.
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
