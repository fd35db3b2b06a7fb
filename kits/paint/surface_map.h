#pragma once

#include <cstdint>
#include <vector>

#include "engine/mesh.h"
#include "kits/paint/stroke.h"

namespace paint {

// Where the texels of a mesh's textures lie on its surface. Each triangle's texture
// coordinates are mapped back to positions on it, so a texel's surface position is worked
// out when it is painted and never stored: the map suits textures of every size. A grid
// over the mesh finds the triangles near a brush without visiting the others.
class SurfaceMap {
 public:
  struct Triangle {
    engine::Vec2 uv[3];
    // The triangle's plane as a function of the texture coordinates, in the mesh's space:
    // position(u, v) = origin + u * alongU + v * alongV.
    DVec3 origin;
    DVec3 alongU;
    DVec3 alongV;
    engine::Bounds bounds;
    int subMesh = 0;
    // Whether edge i (from corner i to the next) is also an edge of another triangle in the
    // texture. A texel on a shared edge belongs to one of the two triangles; one on the
    // island's outline belongs to its triangle.
    bool shared[3] = {false, false, false};
  };

  // Triangles without area, on the surface or in the texture, cover no texel and are left out.
  explicit SurfaceMap(const engine::Mesh& mesh);

  const std::vector<Triangle>& Triangles() const { return triangles_; }
  const engine::Bounds& Bounds() const { return bounds_; }
  int SubMeshCount() const { return subMeshes_; }
  // The triangles of a sub-mesh whose bounds meet the box (in the mesh's space), each once.
  void Near(const engine::Bounds& box, int subMesh, std::vector<int>& found) const;

 private:
  void FindSharedEdges();
  void BuildGrid();
  int CellIndex(int x, int y, int z) const { return (z * cells_.y + y) * cells_.x + x; }
  glm::ivec3 CellOf(const engine::Vec3& point) const;

  std::vector<Triangle> triangles_;
  engine::Bounds bounds_;
  int subMeshes_ = 0;
  glm::ivec3 cells_{1};
  engine::Vec3 cellSize_{1.0f};
  std::vector<int> cellStart_;     // per cell, its first entry in cellTriangles_; one more at the end
  std::vector<int> cellTriangles_;
  // A query's mark on every triangle it has seen, so a triangle in many cells is found once.
  mutable std::vector<uint32_t> seen_;
  mutable uint32_t query_ = 0;
};

}  // namespace paint
