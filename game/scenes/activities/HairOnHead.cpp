/*
 * Swaps flat hair planes for a mesh curved round the head. LateStep looks at the holder and its
 * direct children, BendIfFlat picks out those still flat, and Bent works out the shape. The last
 * bent mesh is kept and shared by planes of the same size, so the public fields must be set before
 * the first plane is bent.
 */
#include "game/scenes/activities/HairOnHead.h"

#include <algorithm>
#include <cmath>

#include "engine/mesh_renderer.h"
#include "engine/scene_object.h"
#include "game/scenes/art/CatShapes.h"

std::shared_ptr<engine::Mesh> HairOnHead::Bent(float width, float height) const {
  const engine::Mat4 toHead = GetTransform().LocalMatrix();
  const engine::Mat4 toHolder = glm::inverse(toHead);
  const float side = behind ? 1.0f : -1.0f;
  return art::BentQuad(behind ? "KeptBackHair" : "KeptFringe", width, height, [&](engine::Vec2 flat) {
    const engine::Vec3 placed(toHead * engine::Vec4(flat.x, flat.y, 0.0f, 1.0f));
    const float x = placed.x, y = heightAt + flat.y * heightPerUnit;
    // On the head, and past its outline standing on its rim (or hanging behind the body)
    // rather than folding back round it.
    float depth = std::sqrt(std::max(headRadius * headRadius - x * x - y * y, 0.0f));
    if (behind) depth = std::max(depth, hangDepth);
    // With `headRadius` 1, a point at x 0.6 and y 0 gets depth 0.8: z is -0.8 for front hair, and
    // 0.8 or more for back hair.
    const engine::Vec3 onHead{x, y, side * depth};
    const engine::Vec3 normal = glm::normalize(onHead + engine::Vec3(0.0f, 0.0f, side * 0.001f));
    const engine::Vec3 lifted = onHead + normal * lift;
    return art::BentPoint{engine::Vec3(toHolder * engine::Vec4(lifted, 1.0f)),
                          glm::normalize(engine::Vec3(toHolder * engine::Vec4(normal, 0.0f)))};
  });
}

void HairOnHead::BendIfFlat(engine::SceneObject& plane) {
  auto* surface = plane.GetComponent<engine::SurfaceRenderer>();
  const engine::Mesh* mesh = surface ? surface->SharedMesh().get() : nullptr;
  if (!mesh || mesh == bent_.get()) return;
  const engine::Vec3 size = mesh->LocalBounds().max - mesh->LocalBounds().min;
  // This also passes over planes already bent for another size, since their mesh has depth.
  if (size.z > 1e-4f) return;  // not a flat plane
  if (!bent_ || bentSize_ != engine::Vec2(size)) {
    bent_ = Bent(size.x, size.y);
    bentSize_ = engine::Vec2(size);
  }
  surface->SetSharedMesh(bent_);
}

void HairOnHead::LateStep() {
  BendIfFlat(Object());
  engine::Transform& holder = GetTransform();
  for (int i = 0; i < holder.ChildCount(); ++i) BendIfFlat(holder.Child(i)->Object());
}
