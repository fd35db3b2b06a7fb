/*
 * Wraps flat planes hung under the holder round a ball-shaped head. The late step looks through
 * the holder's children, builds a bent mesh from the plane's size and swaps it in; the mesh is
 * kept and shared until a plane of another size comes. Head measures are read when the mesh is
 * made, so changing them later leaves a kept shape as it is.
 */
#include "game/scenes/activities/FringeOnHead.h"

#include <algorithm>
#include <cmath>

#include "engine/mesh_renderer.h"
#include "engine/scene_object.h"
#include "game/scenes/art/CatShapes.h"

std::shared_ptr<engine::Mesh> FringeOnHead::Bent(float width, float height) const {
  const engine::Vec3 at = GetTransform().LocalPosition();
  const float scale = GetTransform().LocalScale().x;
  const float closeUpSpan = closeUpHairTop - closeUpEyeTop;
  // With no span to stretch, the holder's own scale is used, which avoids dividing by zero.
  const float upward = std::fabs(closeUpSpan) > 1e-6f ? (headTop - eyeTop) / closeUpSpan : scale;
  return art::BentQuad("KeptFringe", width, height, [&](engine::Vec2 flat) {
    const float x = at.x + flat.x * scale;
    const float y = eyeTop + (flat.y - closeUpEyeTop) * upward;
    // Past the head's outline the fringe stands on its rim rather than folding back.
    const float depth = std::sqrt(std::max(headRadius * headRadius - x * x - y * y, 0.0f));
    const engine::Vec3 onHead{x, y, -depth};
    const engine::Vec3 normal = glm::normalize(onHead + engine::Vec3(0.0f, 0.0f, -0.001f));
    // Back into the holder's space; this takes an even, non-zero scale and no turn.
    return art::BentPoint{(onHead + normal * lift - at) / scale, normal};
  });
}

void FringeOnHead::LateStep() {
  engine::Transform& holder = GetTransform();
  for (int i = 0; i < holder.ChildCount(); ++i) {
    auto* plane = holder.Child(i)->Object().GetComponent<engine::SurfaceRenderer>();
    const engine::Mesh* mesh = plane ? plane->SharedMesh().get() : nullptr;
    if (!mesh || mesh == bent_.get()) continue;
    const engine::Vec3 size = mesh->LocalBounds().max - mesh->LocalBounds().min;
    if (size.z > 1e-4f) continue;  // not a flat plane
    if (!bent_ || bentSize_ != engine::Vec2(size)) {
      bent_ = Bent(size.x, size.y);
      bentSize_ = engine::Vec2(size);
    }
    plane->SetSharedMesh(bent_);
  }
}
