/*
 * Builds each pimple as a tagged child of the holder, placed at a fixed point of the face, with a
 * collider to catch taps. A PimpleInformationManager on it refers to its bump, burst and ring. The
 * bumps share one mesh and one material, and the rings share one look.
 */
#include "game/scenes/activities/PimpleParts.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/colliders.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "game/activities/makeover/PimpleInformationManager.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/StencilArt.h"
#include "game/scenes/art/CatModel.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/VectorArt.h"

namespace {

using engine::Vec3;
namespace palette = art::palette;

// On the big red spots of the skin picture: both cheeks, twice each, and the chin.
constexpr art::face::Point kSpots[kPimplesOnTheFace] = {
    {0.194f, 0.600f}, {0.806f, 0.607f}, {0.256f, 0.687f}, {0.744f, 0.693f}, {0.500f, 0.900f}};
constexpr float kBumpRadius = 0.16f;
constexpr float kLift = 0.1f;
const engine::Color kPimpleRed = palette::Hex(0xF0506E);

// A round bump whose first blend shape squeezes it flat against the skin.
std::shared_ptr<engine::Mesh> Bump() {
  static const std::shared_ptr<engine::Mesh> bump = [] {
    std::shared_ptr<engine::Mesh> mesh = engine::Mesh::Sphere(kBumpRadius, 14, 7);
    std::vector<Vec3> flat;
    // These are offsets added to each vertex: at full weight x and y grow to 1.2 times their size,
    // while z shrinks to 0.05 of it.
    for (const Vec3& p : mesh->Positions()) flat.push_back({p.x * 0.2f, p.y * 0.2f, -p.z * 0.95f});
    mesh->AddBlendShape("Squeeze", std::move(flat));
    return mesh;
  }();
  return bump;
}

engine::SceneObject& Ring(engine::SceneObject& parent, const scenekit::MaterialPtr& look) {
  engine::SceneObject& ring = scenekit::Shape(parent, "indication", stencil_art::FacingQuad(0.55f, 0.55f, 0, 1, 0, 1), {look},
                                              {0.0f, 0.0f, -0.05f});
  // The face looks along the head's -Z.
  ring.transform.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  // Starts hidden, so a new pimple shows no ring until something switches it on.
  ring.SetActive(false);
  return ring;
}

}  // namespace

void AddPimples(engine::SceneObject& holder) {
  const auto skin = scenekit::Plain("Pimple", kPimpleRed);
  const auto ringLook = scenekit::CutOut("PimpleRing", art::VectorTexture("ui/ring", 64, 64));
  for (int i = 0; i < kPimplesOnTheFace; ++i) {
    engine::SceneObject& spot = holder.CreateChild("Pimple" + std::to_string(i));
    spot.SetTag("Pimple");
    spot.transform.SetLocalPosition(art::PointOnFace(kSpots[i], kLift));
    auto& collider = spot.AddComponent<engine::SphereCollider>();
    // The tap area reaches 0.16 * 1.8 = 0.288, well past the bump, so a tap just beside it still
    // counts.
    collider.SetRadius(kBumpRadius * 1.8f);
    auto& info = spot.AddComponent<PimpleInformationManager>();

    engine::SceneObject& bump = spot.CreateChild("pimple");
    // Only the depth is reduced, to 0.16 * 0.7 = 0.112 each way. The scale sits on the bump, so
    // the collider, burst and ring keep their own sizes.
    bump.transform.SetLocalScale({1.0f, 1.0f, 0.7f});
    auto& skinned = bump.AddComponent<engine::SkinnedMeshRenderer>();
    skinned.SetSharedMesh(Bump());
    skinned.SetSharedMaterial(skin);
    info.pimple = &bump;

    scenekit::EffectLook burst = scenekit::EffectLook::Puff(palette::Cream);
    burst.burst = 14;
    burst.size = 0.12f;
    burst.speed = 1.6f;
    info.pussParticles = &scenekit::Effect(spot, "pussParticles", {0.0f, 0.0f, -0.1f}, burst);
    info.indication = &Ring(spot, ringLook);
  }
}
