/*
 * Assembles the brush from an engine cylinder and capsule. Append copies both into shared vertex
 * lists but keeps their triangles apart, and PaintBrushModel then adds a blend shape that moves
 * only the tuft.
 */
#include "game/scenes/art/PaintBrushModel.h"

#include <algorithm>
#include <vector>

namespace art {

namespace {

constexpr float kTuftLength = 0.8f;
constexpr float kTuftRadius = 0.2f;
constexpr float kHandleLength = 2.6f;
constexpr float kBend = 0.35f;

// Appends a part, moved up by `lift`, as a sub-mesh of its own.
void Append(const engine::Mesh& part, float lift, std::vector<engine::Vec3>& positions,
            std::vector<engine::Vec3>& normals, std::vector<engine::Vec2>& uvs, std::vector<std::vector<int>>& lists) {
  // The part's indices start at 0, so they are shifted past the vertices already there.
  const int first = static_cast<int>(positions.size());
  for (const engine::Vec3& p : part.Positions()) positions.push_back(p + engine::Vec3(0.0f, lift, 0.0f));
  normals.insert(normals.end(), part.Normals().begin(), part.Normals().end());
  uvs.insert(uvs.end(), part.Uvs().begin(), part.Uvs().end());
  std::vector<int> triangles;
  for (int index : part.Triangles(0)) triangles.push_back(first + index);
  lists.push_back(std::move(triangles));
}

}  // namespace

std::shared_ptr<engine::Mesh> PaintBrushModel() {
  std::vector<engine::Vec3> positions, normals;
  std::vector<engine::Vec2> uvs;
  std::vector<std::vector<int>> lists;
  // Appended first to become sub-mesh 0; swapping the two calls would swap the materials.
  Append(*engine::Mesh::Cylinder(0.09f, kHandleLength, 12), kTuftLength + 0.5f * kHandleLength, positions, normals,
         uvs, lists);
  // Taken between the two calls, this marks where the tuft's vertices begin.
  const int tuftFirst = static_cast<int>(positions.size());
  Append(*engine::Mesh::Capsule(kTuftRadius, kTuftLength, 12, 4), 0.5f * kTuftLength, positions, normals, uvs, lists);

  auto mesh = engine::Mesh::Create("PaintBrush");
  const auto count = positions.size();
  // Pressed on the face, the bristles bow sideways, most of all at the tip.
  std::vector<engine::Vec3> bend(count, engine::Vec3(0.0f));
  // Handle vertices keep a zero offset. The square makes the bow grow towards the tip: 0.35 at y =
  // 0, 0.0875 at y = 0.4, none from 0.8 up. This must run before the positions are moved into the
  // mesh.
  for (size_t i = static_cast<size_t>(tuftFirst); i < count; ++i) {
    const float fromTip = 1.0f - std::min(positions[i].y / kTuftLength, 1.0f);
    bend[i] = {kBend * fromTip * fromTip, 0.0f, 0.0f};
  }
  mesh->SetVertices(std::move(positions), std::move(normals), std::move(uvs));
  for (size_t s = 0; s < lists.size(); ++s) mesh->SetTriangles(std::move(lists[s]), static_cast<int>(s));
  mesh->AddBlendShape("Bend", std::move(bend));
  return mesh;
}

}  // namespace art
