#include "game/scenes/art/ToolArt.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>

#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/world.h"
#include "game/scenes/art/Palette.h"

namespace {

// The skin's pattern repeats across a tool this many times, so its stripes and dots stay
// about the size they are in the shop.
constexpr float kSkinRepeats = 2.0f;

}  // namespace

namespace art {

namespace {

constexpr int kPixelsPerUnit = 96;

}  // namespace

engine::SceneObject& DrawTool(engine::SceneObject& tool, const std::string& name, const ToolLook& look) {
  const int height = std::max(8, static_cast<int>(look.height * kPixelsPerUnit));
  // The drawing's own shape decides the width.
  const float aspect = VectorAspect(look.picture);
  const int width = std::max(8, static_cast<int>(static_cast<float>(height) * aspect));
  Recolour light = look.colours, dark = look.colours;
  light.push_back({"body", engine::Color::White});
  dark.push_back({"body", engine::Color::Black});

  engine::SceneObject& picture = tool.CreateChild(name);
  const float worldWidth = look.height * aspect;
  picture.transform.SetLocalPosition(
      {(0.5f - look.grip.x) * worldWidth, (look.grip.y - 0.5f) * look.height, 0.0f});
  auto& renderer = picture.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMesh(engine::Mesh::Quad(worldWidth, look.height));
  auto shown = engine::Material::Create(engine::Material::kSeeThrough, name);
  renderer.SetSharedMaterial(shown);

  auto& skinned = picture.AddComponent<SkinnedToolPicture>();
  skinned.lit = VectorTexture(look.picture, width, height, light);
  skinned.unlit = VectorTexture(look.picture, width, height, dark);
  skinned.skin = look.skin;
  skinned.shown = shown;
  skinned.body = look.body;
  skinned.Refresh();
  return picture;
}

std::shared_ptr<engine::Texture> PaintBody(const engine::Texture& lit, const engine::Texture& unlit,
                                           const std::shared_ptr<engine::Texture>& pattern, engine::Color body,
                                           float repeats, const std::string& name) {
  auto picture = engine::Texture::Create(lit.Width(), lit.Height(), name);
  if (unlit.Width() != lit.Width() || unlit.Height() != lit.Height()) return picture;
  for (int y = 0; y < picture->Height(); ++y) {
    const engine::Rgba8* bright = lit.Row(y);
    const engine::Rgba8* dim = unlit.Row(y);
    engine::Rgba8* out = picture->Row(y);
    for (int x = 0; x < picture->Width(); ++x) {
      if (bright[x].a == 0) continue;
      // The drawing is linear in its body colour: dim + (bright - dim) * colour is the
      // drawing made with that colour, shading and outlines kept.
      engine::Color colour = body;
      if (pattern) {
        const float u = std::fmod(repeats * static_cast<float>(x) / static_cast<float>(picture->Width()), 1.0f);
        const float v = std::fmod(repeats * 2.0f * static_cast<float>(y) / static_cast<float>(picture->Height()), 1.0f);
        colour = pattern->Sample(u, v, engine::FilterMode::Nearest);
      }
      auto mix = [](uint8_t low, uint8_t high, float c) {
        return static_cast<uint8_t>(std::lround(low + (static_cast<float>(high) - low) * std::clamp(c, 0.0f, 1.0f)));
      };
      out[x] = {mix(dim[x].r, bright[x].r, colour.r), mix(dim[x].g, bright[x].g, colour.g),
                mix(dim[x].b, bright[x].b, colour.b), bright[x].a};
    }
  }
  return picture;
}

namespace {

// Beyond this many pictures the earliest drawn are let go: the shop and the tools in
// hand wear a few dozen.
constexpr size_t kMostBodies = 256;

// PaintBody's picture, drawn once for each drawing, skin and colour. The salon makes its
// skin textures anew on every build, so a skin is known by its pixels; the drawings are
// held by the cache, so no other texture can take their place at their address.
std::shared_ptr<engine::Texture> PaintedBody(const std::shared_ptr<engine::Texture>& lit,
                                             const std::shared_ptr<engine::Texture>& unlit,
                                             const std::shared_ptr<engine::Texture>& pattern, engine::Color body,
                                             float repeats, const std::string& name) {
  struct Drawn {
    std::shared_ptr<engine::Texture> lit, unlit, picture;
  };
  static std::mutex mutex;
  static std::map<std::string, Drawn> drawn;
  static std::deque<std::string> order;
  std::string key = name;
  const auto add = [&key](const void* bytes, size_t size) { key.append(static_cast<const char*>(bytes), size); };
  const engine::Texture* drawings[] = {lit.get(), unlit.get()};
  add(drawings, sizeof drawings);
  add(&body, sizeof body);
  add(&repeats, sizeof repeats);
  if (pattern) {
    const int size[] = {pattern->Width(), pattern->Height()};
    add(size, sizeof size);
    add(pattern->Data().data(), pattern->Data().size_bytes());
  }
  std::lock_guard lock(mutex);
  if (auto found = drawn.find(key); found != drawn.end()) return found->second.picture;
  auto picture = PaintBody(*lit, *unlit, pattern, body, repeats, name);
  if (order.size() >= kMostBodies) {
    drawn.erase(order.front());
    order.pop_front();
  }
  order.push_back(key);
  drawn.emplace(std::move(key), Drawn{lit, unlit, picture});
  return picture;
}

}  // namespace

std::shared_ptr<engine::Texture> ToolInSkin(std::string_view picture, int width, int height,
                                            const std::shared_ptr<engine::Texture>& skin) {
  const auto lit = VectorTexture(picture, width, height, {{"body", engine::Color::White}, {"accent", palette::Sunshine}});
  const auto unlit = VectorTexture(picture, width, height, {{"body", engine::Color::Black}, {"accent", palette::Sunshine}});
  return PaintedBody(lit, unlit, skin, engine::Color::White, 1.0f, std::string(picture) + "InSkin");
}

}  // namespace art

void SkinnedToolPicture::FollowRenderer() {
  const auto* renderer = Object().GetComponent<engine::SurfaceRenderer>();
  const std::shared_ptr<engine::Material> current = renderer ? renderer->SharedMaterial(0) : nullptr;
  if (!current || current == shown || current == foreign_) return;
  for (SkinnedToolPicture* model : GetWorld().FindAll<SkinnedToolPicture>(true)) {
    if (model == this || model->shown != current) continue;
    lit = model->lit;
    unlit = model->unlit;
    skin = model->skin;
    body = model->body;
    shown = current;
    drawn_ = false;
    return;
  }
  foreign_ = current;
}

void SkinnedToolPicture::Refresh() {
  FollowRenderer();
  if (!lit || !unlit || !shown || lit->Width() != unlit->Width() || lit->Height() != unlit->Height()) return;
  std::shared_ptr<engine::Texture> pattern = skin ? skin->MainTexture() : nullptr;
  if (drawn_ && pattern == skinShown_) return;
  drawn_ = true;
  skinShown_ = pattern;
  auto picture = art::PaintedBody(lit, unlit, pattern, body, kSkinRepeats, shown->Name() + "Picture");
  shown->SetMainTexture(std::move(picture));
}
