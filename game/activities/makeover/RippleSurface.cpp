/*
 * Paints a ripple into a texture on the CPU and sets it as the material's main texture. Begin only
 * writes material properties; LateStep reads them each frame and chooses between leaving the
 * picture, extending it with Spread and redrawing it with Compose. MapSurface has to run before
 * either, because both rely on its record of which texels lie on the mesh. Spread also continues
 * from the sorted list and count that the last Compose left.
 */
#include "game/activities/makeover/RippleSurface.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/scene_object.h"
#include "engine/world.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Texel (x, y) of the picture drawn, as `from` shows it there.
engine::Rgba8 Texel(const engine::Texture* from, int x, int y, int width, int height) {
  // Samples at the texel's centre, so x = 0 of width 4 reads u = 0.125. Going through u and v lets
  // a source of another size stretch over the picture.
  const float u = (static_cast<float>(x) + 0.5f) / width, v = (static_cast<float>(y) + 0.5f) / height;
  return from ? from->Sample(u, v).ToRgba8() : engine::Rgba8{};
}

}  // namespace

// With both textures null, LateStep returns early, so nothing is painted until Begin or other code
// sets one.
std::shared_ptr<engine::Material> RippleSurface::MakeMaterial(std::string name) {
  auto material = engine::Material::Create(kShader, std::move(name));
  material->SetTexture(kBaseColor, nullptr);
  material->SetTexture(kRippleColor, nullptr);
  material->SetVector(kRippleCenter, engine::Vec4(0.0f));
  material->SetFloat(kRippleStartTime, 0.0f);
  return material;
}

// `now` must come from the same clock as the world's Time().time, which Radius subtracts it from.
// The new values differ from those last drawn, which makes the next LateStep compose afresh.
void RippleSurface::Begin(engine::Material& material, Vec3 centre, double now, std::shared_ptr<engine::Texture> from,
                          std::shared_ptr<engine::Texture> to) {
  material.SetVector(kRippleCenter, engine::Vec4(centre, 0.0f));
  material.SetFloat(kRippleStartTime, static_cast<float>(now));
  material.SetTexture(kBaseColor, std::move(from));
  material.SetTexture(kRippleColor, std::move(to));
}

float RippleSurface::Radius() const {
  const auto* surface = GetComponent<engine::SurfaceRenderer>();
  const auto material = surface ? surface->SharedMaterial(slot) : nullptr;
  if (!material || !material->GetTexture(kRippleColor)) return 0.0f;
  const double since = GetWorld().Time().time - material->GetFloat(kRippleStartTime);
  // A ripple started at 10.0 has radius 0.4 * 2.5 = 1.0 at time 10.4. A start time still ahead
  // gives 0, not a negative radius.
  return static_cast<float>(std::max(0.0, since)) * kSpreadSpeed;
}

void RippleSurface::LateStep() {
  const auto* surface = GetComponent<engine::SurfaceRenderer>();
  if (!surface || !surface->SharedMesh()) return;
  const auto material = surface->SharedMaterial(slot);
  if (!material || material->Shader() != kShader) return;
  Look look{material->GetTexture(kBaseColor), material->GetTexture(kRippleColor),
            material->GetVector(kRippleCenter), material->GetFloat(kRippleStartTime), 0.0f};
  if (!look.base && !look.ripple) return;
  const engine::Texture& size = look.base ? *look.base : *look.ripple;
  // The texel map belongs to one mesh and one texel count. Clearing drawnOnce_ after a remap
  // forces Compose, since the old distances and order no longer describe the new map.
  if (mappedMesh_ != surface->SharedMesh() || static_cast<int>(covered_.size()) != size.Width() * size.Height()) {
    mappedMesh_ = surface->SharedMesh();
    MapSurface(size.Width(), size.Height());
    drawnOnce_ = false;
  }
  look.radius = look.ripple ? Radius() : 0.0f;
  // Comparing the main texture as well means that a picture replaced from elsewhere is painted
  // again.
  const bool unchanged = drawnOnce_ && material->MainTexture() == shown_ && look.base == drawn_.base &&
                         look.ripple == drawn_.ripple && look.centre == drawn_.centre && look.start == drawn_.start;
  // Once the disc has covered the surface, growing it further changes nothing.
  if (unchanged && (look.radius == drawn_.radius || covering_)) return;
  const engine::Mat4& toWorld = Object().transform.LocalToWorld();
  // Spread is valid only while the disc grows and the object stays put: the stored distances were
  // measured in the world at placedAt_, and Spread cannot turn texels back to the base.
  if (unchanged && look.ripple && look.radius > drawn_.radius && toWorld == placedAt_) Spread(look);
  else Compose(*material, look, toWorld);
  drawn_ = look;
  drawnOnce_ = true;
}

// Finds, for every texel, the point of the mesh it is drawn on, by laying each of the
// mesh's triangles out on the texture.
void RippleSurface::MapSurface(int width, int height) {
  const engine::Mesh& mesh = *GetComponent<engine::SurfaceRenderer>()->SharedMesh();
  texelPlaces_.assign(static_cast<size_t>(width) * height, Vec3(0.0f));
  covered_.assign(texelPlaces_.size(), false);
  const std::vector<Vec3>& positions = mesh.Positions();
  const std::vector<Vec2>& uvs = mesh.Uvs();
  // A slot beyond the mesh's submeshes falls back to the last one.
  const std::vector<int>& triangles = mesh.Triangles(std::min(slot, std::max(mesh.SubMeshCount() - 1, 0)));
  const size_t count = std::min(positions.size(), uvs.size());
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    std::array<size_t, 3> corner{};
    for (size_t k = 0; k < 3; ++k) corner[k] = static_cast<size_t>(triangles[t + k]);
    if (std::max({corner[0], corner[1], corner[2]}) >= count) continue;
    std::array<Vec2, 3> at{};
    for (size_t k = 0; k < 3; ++k) at[k] = uvs[corner[k]] * Vec2(width, height);
    // Twice the signed area in texels. The sign is kept so that the weights below come out
    // positive inside the triangle for either winding.
    const float area = (at[1].x - at[0].x) * (at[2].y - at[0].y) - (at[2].x - at[0].x) * (at[1].y - at[0].y);
    if (std::abs(area) < 1e-9f) continue;
    // The triangle's bounding box is clipped to the texture, so UVs outside 0 to 1 are cut off
    // rather than wrapped.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({at[0].x, at[1].x, at[2].x}))));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({at[0].x, at[1].x, at[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({at[0].y, at[1].y, at[2].y}))));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({at[0].y, at[1].y, at[2].y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        // Barycentric weights of the texel's centre. With corners (0,0), (4,0), (0,4) the area is
        // 16, and the centre (0.5, 0.5) gives w1 = w2 = 0.125 and w0 = 0.75.
        const float w1 = ((p.x - at[0].x) * (at[2].y - at[0].y) - (at[2].x - at[0].x) * (p.y - at[0].y)) / area;
        const float w2 = ((at[1].x - at[0].x) * (p.y - at[0].y) - (p.x - at[0].x) * (at[1].y - at[0].y)) / area;
        const float w0 = 1.0f - w1 - w2;
        // The small negative limit also takes texels just outside an edge, which helps to avoid
        // unmapped seams between neighbouring triangles. Where two triangles claim a texel, the
        // later one wins.
        constexpr float kEdge = -0.02f;
        if (w0 < kEdge || w1 < kEdge || w2 < kEdge) continue;
        const size_t texel = static_cast<size_t>(y) * width + x;
        texelPlaces_[texel] = w0 * positions[corner[0]] + w1 * positions[corner[1]] + w2 * positions[corner[2]];
        covered_[texel] = true;
      }
    }
  }
}

void RippleSurface::Compose(engine::Material& material, const Look& look, const engine::Mat4& toWorld) {
  const engine::Texture& size = look.base ? *look.base : *look.ripple;
  const int width = size.Width(), height = size.Height();
  if (!shown_ || shown_->Width() != width || shown_->Height() != height)
    shown_ = engine::Texture::Create(width, height, material.Name() + " ripple");
  placedAt_ = toWorld;
  const Vec3 centre(look.centre);
  reach_.assign(covered_.size(), 0.0f);
  nearestFirst_.clear();
  if (look.ripple)
    for (size_t texel = 0; texel < covered_.size(); ++texel) {
      if (!covered_[texel]) continue;
      // Distance is taken after the transform, so the object's scale counts and the radius stays
      // in world units.
      reach_[texel] = glm::length(Vec3(toWorld * engine::Vec4(texelPlaces_[texel], 1.0f)) - centre);
      nearestFirst_.push_back(texel);
    }
  std::stable_sort(nearestFirst_.begin(), nearestFirst_.end(), [&](size_t a, size_t b) { return reach_[a] < reach_[b]; });
  // inside_ counts the leading texels of the sorted list that the disc has reached. At radius 0 it
  // stays 0, so even a texel exactly at the centre still shows the base.
  inside_ = 0;
  if (look.radius > 0.0f)
    while (inside_ < nearestFirst_.size() && reach_[nearestFirst_[inside_]] <= look.radius) ++inside_;
  covering_ = look.ripple != nullptr && inside_ == nearestFirst_.size();
  for (int y = 0; y < height; ++y) {
    engine::Rgba8* row = shown_->Row(y);
    for (int x = 0; x < width; ++x) {
      const size_t texel = static_cast<size_t>(y) * width + x;
      const bool inside = look.ripple && covered_[texel] && look.radius > 0.0f && reach_[texel] <= look.radius;
      // Texels off the mesh keep the base; without a base texture the ripple picture fills
      // everything.
      row[x] = Texel(inside || !look.base ? look.ripple.get() : look.base.get(), x, y, width, height);
    }
  }
  material.SetMainTexture(shown_);
}

// Needs a Compose for the same look first. With distances 0.1, 0.3, 0.6 and inside_ at 1, a radius
// of 0.5 repaints only the second texel and stops at the third.
void RippleSurface::Spread(const Look& look) {
  const int width = shown_->Width(), height = shown_->Height();
  for (; inside_ < nearestFirst_.size() && reach_[nearestFirst_[inside_]] <= look.radius; ++inside_) {
    const size_t texel = nearestFirst_[inside_];
    // Undoes y * width + x: texel 6 at width 4 is x = 2, y = 1.
    const int x = static_cast<int>(texel % static_cast<size_t>(width)), y = static_cast<int>(texel / static_cast<size_t>(width));
    shown_->Row(y)[x] = Texel(look.ripple.get(), x, y, width, height);
  }
  covering_ = inside_ == nearestFirst_.size();
}
