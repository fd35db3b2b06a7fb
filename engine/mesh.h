#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
};

// A shape the mesh can be pulled towards: per-vertex offsets in the mesh's own space,
// applied in proportion to a weight from 0 (untouched) to 100 (the whole offset).
struct BlendShape {
  std::string name;
  std::vector<Vec3> positionOffsets;
  std::vector<Vec3> normalOffsets;  // empty when the shape only moves vertices
};

// Vertices (positions, normals, texture coordinates), triangle lists and blend shapes.
//
// A triangle (a, b, c) faces the side that cross(b - a, c - a) points to. Texture
// coordinates follow textures: v = 0 is the top row. Each sub-mesh is a triangle list of
// its own, drawn by the material slot of the same index.
//
// Bad data is refused where it arrives, with an error line: arrays of the wrong length,
// indices outside the vertices, a triangle list cut short, non-finite numbers. What is
// kept is always drawable.
class Mesh {
 public:
  static constexpr float kFullWeight = 100.0f;

  explicit Mesh(std::string name = {});
  static std::shared_ptr<Mesh> Create(std::string name = {});

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Normals left empty are worked out from the triangles once they are given; texture
  // coordinates left empty read (0, 0). A new vertex count starts a new shape, so the
  // triangles and blend shapes of the old one are dropped.
  void SetVertices(std::vector<Vec3> positions, std::vector<Vec3> normals = {}, std::vector<Vec2> uvs = {});
  // Replaces sub-mesh `subMesh`, adding empty ones before it as needed.
  void SetTriangles(std::vector<int> indices, int subMesh = 0);
  void RecalculateNormals();

  int VertexCount() const { return static_cast<int>(positions_.size()); }
  const std::vector<Vec3>& Positions() const { return positions_; }
  const std::vector<Vec3>& Normals() const { return normals_; }
  const std::vector<Vec2>& Uvs() const { return uvs_; }
  int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // Out of range reads as an empty list.
  const std::vector<int>& Triangles(int subMesh = 0) const;
  int TriangleCount() const;
  const Bounds& LocalBounds() const { return bounds_; }
  // Goes up with every change, so that whoever keeps results worked out from the mesh
  // (deformed vertices) knows when they are stale.
  uint64_t Revision() const { return revision_; }

  // Flat shapes are seen from both sides; closed ones show only their outside.
  bool TwoSided() const { return twoSided_; }
  void SetTwoSided(bool twoSided) { twoSided_ = twoSided; }

  // The index of the new shape, or -1 when its offsets do not match the vertices.
  int AddBlendShape(std::string name, std::vector<Vec3> positionOffsets, std::vector<Vec3> normalOffsets = {});
  int BlendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
  // nullptr when out of range.
  const BlendShape* GetBlendShape(int index) const;
  // -1 when there is no shape of that name.
  int BlendShapeIndex(std::string_view name) const;

  // The vertices with the weighted shapes added, weights by shape index on the 0..100 scale
  // (missing weights count as 0). Normals come out of unit length.
  void Deform(std::span<const float> weights, std::vector<Vec3>& positions, std::vector<Vec3>& normals) const;

  // Procedural shapes, centred on the origin. The quad stands in the XY plane facing -Z,
  // towards a camera that looks along +Z; the disc lies in the XZ plane facing up; the
  // cylinder and capsule stand along Y. Counts below the least that makes the shape are
  // raised to it.
  static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
  static std::shared_ptr<Mesh> Cube(const Vec3& size = Vec3{1.0f});
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 12);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
  // `height` is the whole length, caps included; it is at least the diameter.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
  static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 32);

 private:
  void ComputeBounds();
  void Complain(const std::string& what) const;

  std::string name_;
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<std::vector<int>> subMeshes_;
  std::vector<BlendShape> blendShapes_;
  Bounds bounds_;
  bool twoSided_ = false;
  bool normalsPending_ = false;
  uint64_t revision_ = 0;
};

}  // namespace engine
