/*
 * Builds the cat's front locks under its active hair: one mesh of strips to look at, and a row of
 * trigger boxes on either side to be brushed. LockMesh lays out the strips and their two frizz
 * shapes; Build hangs mesh and boxes on the hair, with both shapes at full weight. Boxes and
 * strips don't pair up: a side has five strips but `kLocksEachSide` boxes.
 */
#include "game/scenes/activities/HairLocks.h"

#include <string>
#include <vector>

#include "engine/colliders.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "game/activities/makeover/HairColliderController.h"
#include "game/core/GameController.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/art/Palette.h"

namespace hair_locks {

namespace {

using engine::Vec3;

constexpr int kLocks = 10;
// In the hair's own units: the front of its sphere, on the side the cat faces (-Z).
constexpr float kFront = -1.2f;

// A strip per lock hanging over the forehead, seen from both sides; each side's shape
// pulls its locks' lower ends up and out into a frizz.
std::shared_ptr<engine::Mesh> LockMesh() {
  std::vector<Vec3> positions, normals;
  std::vector<int> triangles;
  std::vector<Vec3> right, left;
  for (int i = 0; i < kLocks; ++i) {
    // Ten strips from -0.95 to 0.95 stand 1.9 / 9, about 0.21, apart, so none sits at 0: strip 4
    // is at -0.11 and strip 5 at 0.11.
    const float x = -0.95f + 1.9f * static_cast<float>(i) / (kLocks - 1);
    const float side = x < 0.0f ? -1.0f : 1.0f;
    const int first = static_cast<int>(positions.size());
    const Vec3 corners[] = {{x - 0.1f, 0.25f, kFront}, {x + 0.1f, 0.25f, kFront},
                            {x + 0.1f + 0.05f * side, -0.85f, kFront - 0.1f}, {x - 0.1f + 0.05f * side, -0.85f, kFront - 0.1f}};
    for (const Vec3& corner : corners) {
      positions.push_back(corner);
      normals.push_back({0.0f, 0.0f, -1.0f});
    }
    // Both windings of the same four vertices, so the strip shows from either side.
    for (int t : {0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3}) triangles.push_back(first + t);
    const float kink = (i % 2 == 0) ? 0.25f : -0.15f;
    // In the order of `corners`, so the upper two stay put. The kink alternates: the third corner
    // moves 0.2 across on strip 5 but 0.6 on strip 6.
    const Vec3 frizz[] = {Vec3(0.0f), Vec3(0.0f), {side * 0.35f + kink, 0.45f, -0.3f}, {side * 0.45f + kink, 0.35f, -0.3f}};
    for (const Vec3& offset : frizz) {
      right.push_back(side > 0.0f ? offset : Vec3(0.0f));
      left.push_back(side < 0.0f ? offset : Vec3(0.0f));
    }
  }
  auto mesh = engine::Mesh::Create("FrontLocks");
  mesh->SetVertices(std::move(positions), std::move(normals), std::vector<engine::Vec2>(kLocks * 4, engine::Vec2(0.5f)));
  mesh->SetTriangles(std::move(triangles));
  mesh->AddBlendShape("FrizzRight", std::move(right));
  mesh->AddBlendShape("FrizzLeft", std::move(left));
  return mesh;
}

}  // namespace

void Build(GameController& game) {
  engine::SceneObject* hair = game.ActiveHairs.Get();
  if (!hair || hair->FindChild("HairLocks")) return;
  engine::SceneObject& locks = hair->CreateChild("HairLocks");
  locks.transform.SetSiblingIndex(0);
  auto& mesh = locks.AddComponent<engine::SkinnedMeshRenderer>();
  mesh.SetSharedMesh(LockMesh());
  mesh.SetSharedMaterial(scenekit::Plain("Locks", art::palette::Hex(0xD9773C)));
  mesh.SetBlendShapeWeight(HairColliderController::kRightShape, 100.0f);
  mesh.SetBlendShapeWeight(HairColliderController::kLeftShape, 100.0f);
  for (const char* tag : {"HairLeft", "HairRight"}) {
    const float side = tag[4] == 'L' ? -1.0f : 1.0f;
    for (int i = 0; i < kLocksEachSide; ++i) {
      engine::SceneObject& lock = hair->CreateChild(std::string(tag) + std::to_string(i));
      lock.SetTag(tag);
      // Centres 0.25 apart and boxes 0.16 wide leave gaps of 0.09; up and down they span the
      // strips, -0.85 to 0.25.
      lock.transform.SetLocalPosition({side * (0.3f + 0.25f * static_cast<float>(i)), -0.3f, kFront});
      auto& box = lock.AddComponent<engine::BoxCollider>();
      box.SetSize({0.16f, 1.1f, 1.0f});
      box.SetTrigger(true);
    }
  }
}

}  // namespace hair_locks
