#include "game/scenes/art/CatLashes.h"

#include <string>
#include <vector>

#include "game/scenes/art/VectorArt.h"

namespace art {

namespace {

constexpr int kSegments = 8;
// The lid arches a little: the middle of the strip's roots sits this much higher.
constexpr float kArch = 0.06f;

}  // namespace

std::shared_ptr<engine::Mesh> LashStrip(float side) {
  std::vector<engine::Vec3> positions, normals;
  std::vector<engine::Vec2> uvs;
  std::vector<int> triangles;
  for (int i = 0; i <= kSegments; ++i) {
    const float t = static_cast<float>(i) / kSegments;
    const float x = (t - 0.5f) * kLashWidth;
    const float root = kArch * (1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f));
    const float u = side < 0.0f ? 1.0f - t : t;
    for (const float v : {1.0f, 0.0f}) {
      positions.push_back({x, root + (1.0f - v) * kLashHeight, 0.0f});
      normals.push_back({0.0f, 0.0f, -1.0f});
      uvs.push_back({u, v});
    }
  }
  // Wound as the engine's quads are, so the strip faces out of the face as they do.
  for (int i = 0; i < kSegments; ++i) {
    const int bottomLeft = 2 * i, topLeft = 2 * i + 1, topRight = 2 * i + 3, bottomRight = 2 * i + 2;
    triangles.insert(triangles.end(), {bottomLeft, topLeft, topRight, bottomLeft, topRight, bottomRight});
  }
  auto mesh = engine::Mesh::Create(side < 0.0f ? "LashStripLeft" : "LashStripRight");
  mesh->SetVertices(std::move(positions), std::move(normals), std::move(uvs));
  mesh->SetTriangles(std::move(triangles), 0);
  return mesh;
}

std::shared_ptr<engine::Texture> LashPicture(std::string_view style) {
  return VectorTexture("cat/lash-" + std::string(style), 256, 128);
}

}  // namespace art
