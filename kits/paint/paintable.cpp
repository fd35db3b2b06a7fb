/*
 * Makes a mesh available to brushes by joining the world's paint module while enabled. Brushes use
 * WorldBounds for a cheap reach test, and painting then asks Map for the surface itself.
 */
#include "kits/paint/paintable.h"

#include <limits>

#include "engine/debug_log.h"
#include "engine/world.h"
#include "kits/paint/paint_module.h"

namespace paint {

void Paintable::OnEnabled() { GetWorld().Module<PaintModule>().Add(*this); }

void Paintable::OnDisabled() { GetWorld().Module<PaintModule>().Remove(*this); }

std::shared_ptr<const SurfaceMap> Paintable::Map() {
  engine::SurfaceRenderer* renderer = Renderer();
  const std::shared_ptr<engine::Mesh>* mesh = renderer ? &renderer->SharedMesh() : nullptr;
  if (!mesh || !*mesh) {
    if (!reportedNoMesh_) engine::DebugLog::Error(Describe() + " has no mesh to paint on; brushes leave it alone");
    reportedNoMesh_ = true;
    return nullptr;
  }
  // Asked of the module every time, so a changed mesh is mapped again.
  return GetWorld().Module<PaintModule>().MapOf(*mesh);
}

// Transforms all eight corners, because under rotation any of them can become an extreme, and
// takes the smallest box around them.
std::optional<engine::Bounds> Paintable::WorldBounds() const {
  engine::SurfaceRenderer* renderer = Renderer();
  if (!renderer || !renderer->SharedMesh()) return std::nullopt;
  const engine::Bounds local = renderer->SharedMesh()->LocalBounds();
  const engine::Mat4 toWorld = GetTransform().LocalToWorld();
  constexpr float kFar = std::numeric_limits<float>::infinity();
  // Starts inside out, so the first corner replaces both limits.
  engine::Bounds world{engine::Vec3(kFar), engine::Vec3(-kFar)};
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of the corner number picks one axis: corner 5 (binary 101) takes max x, min y and
    // max z.
    const engine::Vec3 point(corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                             corner & 4 ? local.max.z : local.min.z);
    const engine::Vec3 placed(toWorld * engine::Vec4(point, 1.0f));
    world.min = glm::min(world.min, placed);
    world.max = glm::max(world.max, placed);
  }
  return world;
}

}  // namespace paint
