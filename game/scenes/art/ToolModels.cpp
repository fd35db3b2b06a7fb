#include "game/scenes/art/ToolModels.h"

#include <algorithm>
#include <string>
#include <vector>

namespace art {

namespace {

struct Piece {
  std::shared_ptr<engine::Mesh> mesh;
  engine::Vec3 offset;
  int subMesh;
};

// The pieces moved into place and joined, each piece's triangles in its sub-mesh.
std::shared_ptr<engine::Mesh> Join(const std::string& name, const std::vector<Piece>& pieces) {
  std::vector<engine::Vec3> positions, normals;
  std::vector<engine::Vec2> uvs;
  std::vector<std::vector<int>> triangles(2);
  for (const Piece& piece : pieces) {
    const int first = static_cast<int>(positions.size());
    for (const engine::Vec3& p : piece.mesh->Positions()) positions.push_back(p + piece.offset);
    normals.insert(normals.end(), piece.mesh->Normals().begin(), piece.mesh->Normals().end());
    uvs.insert(uvs.end(), piece.mesh->Uvs().begin(), piece.mesh->Uvs().end());
    for (int index : piece.mesh->Triangles()) triangles[static_cast<size_t>(piece.subMesh)].push_back(first + index);
  }
  auto joined = engine::Mesh::Create(name);
  joined->SetVertices(std::move(positions), std::move(normals), std::move(uvs));
  for (size_t i = 0; i < triangles.size(); ++i) joined->SetTriangles(std::move(triangles[i]), static_cast<int>(i));
  return joined;
}

std::shared_ptr<engine::Mesh> Handle(float length) { return engine::Mesh::Cylinder(0.18f, length, 12); }

// How far the tip of a blush brush's bristles swings sideways when bent fully.
constexpr float kBristleSwing = 0.45f;

// Rubbed up or down the cheek, the bristles trail behind the stroke: shape 0 bends them
// one way and shape 1 the other, more the further a point is from the handle. Whatever
// model the player picks, the tool in hand bends the same.
std::shared_ptr<engine::Mesh> WithBendingBristles(std::shared_ptr<engine::Mesh> brush, float handleLength) {
  const float root = 0.5f * handleLength;
  float tip = root;
  for (const engine::Vec3& p : brush->Positions()) tip = std::max(tip, p.y);
  std::vector<engine::Vec3> one, other;
  for (const engine::Vec3& p : brush->Positions()) {
    const float along = tip > root ? std::clamp((p.y - root) / (tip - root), 0.0f, 1.0f) : 0.0f;
    const engine::Vec3 swing{kBristleSwing * along * along, 0.0f, 0.0f};
    one.push_back(swing);
    other.push_back(-swing);
  }
  brush->AddBlendShape("BendOneWay", std::move(one));
  brush->AddBlendShape("BendOtherWay", std::move(other));
  return brush;
}

}  // namespace

std::shared_ptr<engine::Mesh> ScissorModel(int variant) {
  const float blade = variant == 0 ? 2.2f : variant == 1 ? 1.3f : 1.8f;
  const float width = variant == 2 ? 0.35f : 0.2f;
  return Join("Scissor" + std::to_string(variant),
              {{engine::Mesh::Disc(0.4f, 16), {-0.35f, 0, 0}, 0},
               {engine::Mesh::Disc(0.4f, 16), {0.35f, 0, 0}, 0},
               {engine::Mesh::Cube({width, blade, 0.06f}), {-0.08f, 0.5f + blade * 0.5f, 0}, 1},
               {engine::Mesh::Cube({width, blade, 0.06f}), {0.08f, 0.5f + blade * 0.5f, 0.07f}, 1}});
}

std::shared_ptr<engine::Mesh> BlushBrushModel(int variant) {
  switch (variant) {
    case 0:
      return WithBendingBristles(
          Join("FanBrush", {{Handle(2.4f), {0, 0, 0}, 0}, {engine::Mesh::Cube({1.0f, 0.7f, 0.1f}), {0, 1.5f, 0}, 1}}),
          2.4f);
    case 1:
      return WithBendingBristles(
          Join("PuffBrush", {{Handle(2.0f), {0, 0, 0}, 0}, {engine::Mesh::Sphere(0.55f, 12, 8), {0, 1.4f, 0}, 1}}),
          2.0f);
    default:
      return WithBendingBristles(Join("SlantedBrush", {{Handle(2.4f), {0, 0, 0}, 0},
                                                       {engine::Mesh::Capsule(0.3f, 1.0f, 12, 4), {0, 1.6f, 0}, 1}}),
                                 2.4f);
  }
}

}  // namespace art
