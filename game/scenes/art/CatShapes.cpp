/*
 * Builds the cat's curved meshes from arithmetic alone. BentQuad lays out a flat grid, asks a
 * callback where each point goes and which way it faces, and joins the results into triangles.
 * FacePatch is a BentQuad whose callback projects the flat point onto the front of a sphere. Ear
 * builds its own vertex ring, since a cone has no flat grid to bend.
 */
#include "game/scenes/art/CatShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace art {

std::shared_ptr<engine::Mesh> BentQuad(const std::string& name, float width, float height,
                                       const std::function<BentPoint(engine::Vec2 flat)>& bend) {
  constexpr int kColumns = 16;
  constexpr int kRows = 14;
  std::vector<engine::Vec3> positions, normals;
  std::vector<engine::Vec2> uvs;
  for (int row = 0; row <= kRows; ++row) {
    for (int column = 0; column <= kColumns; ++column) {
      const float u = static_cast<float>(column) / kColumns;
      const float v = static_cast<float>(row) / kRows;
      // Row 0 is the top edge, so y falls as v grows, while x runs from minus half the width to
      // plus half.
      const BentPoint point = bend({(u - 0.5f) * width, (0.5f - v) * height});
      positions.push_back(point.position);
      normals.push_back(point.normal);
      uvs.push_back({u, v});
    }
  }
  std::vector<int> triangles;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // A row holds kColumns + 1 = 17 points, so row 1, column 2 starts at 19 and the point below
      // it is 36.
      const int topLeft = row * (kColumns + 1) + column;
      const int bottomLeft = topLeft + kColumns + 1;
      // Wound as the quad is, so the front faces -Z.
      triangles.insert(triangles.end(), {bottomLeft, topLeft, topLeft + 1, bottomLeft, topLeft + 1, bottomLeft + 1});
    }
  }
  auto mesh = engine::Mesh::Create(name);
  mesh->SetVertices(std::move(positions), std::move(normals), std::move(uvs));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

std::shared_ptr<engine::Mesh> FacePatch(float width, float height, const engine::Vec3& centre, float radius,
                                        float lift) {
  return BentQuad("FacePatch", width, height, [&](engine::Vec2 flat) {
    const float dx = flat.x - centre.x, dy = flat.y - centre.y;
    // Past the sphere's outline the patch stays on its rim rather than folding back.
    const float across = std::sqrt(std::max(radius * radius - dx * dx - dy * dy, 0.0f));
    const engine::Vec3 onSphere{flat.x, flat.y, centre.z - across};
    // The small push towards -Z keeps the vector from having zero length, which normalize can't
    // handle. With radius 1 and centre (0, 0, 1), the flat point (0.6, 0) lands at z = 0.2 with a
    // normal near (0.6, 0, -0.8).
    const engine::Vec3 normal = glm::normalize(onSphere - centre + engine::Vec3(0, 0, -0.001f));
    return BentPoint{onSphere + normal * lift, normal};
  });
}

std::shared_ptr<engine::Mesh> Ear(float width, float depth, float height) {
  constexpr int kSegments = 14;
  constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
  // Index 0 is the tip and 1 the middle of the base; the rim follows from index 2, which the
  // triangles below count on.
  std::vector<engine::Vec3> positions{{0.0f, height, 0.0f}, {0.0f, 0.0f, 0.0f}};
  std::vector<engine::Vec2> uvs{{0.5f, 0.0f}, {0.5f, 1.0f}};
  for (int i = 0; i < kSegments; ++i) {
    const float angle = kTwoPi * static_cast<float>(i) / kSegments;
    positions.push_back({0.5f * width * std::cos(angle), 0.0f, 0.5f * depth * std::sin(angle)});
    uvs.push_back({static_cast<float>(i) / kSegments, 1.0f});
  }
  std::vector<int> triangles;
  for (int i = 0; i < kSegments; ++i) {
    // The remainder closes the ring: after the last rim point, 15, comes 2 again. One triangle
    // rises to the tip, the other fills the base, facing down.
    const int here = 2 + i, next = 2 + (i + 1) % kSegments;
    triangles.insert(triangles.end(), {0, next, here, 1, here, next});
  }
  auto mesh = engine::Mesh::Create("Ear");
  mesh->SetVertices(std::move(positions), {}, std::move(uvs));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

}  // namespace art
