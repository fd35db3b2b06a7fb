/*
 * Keeps a mesh's arrays consistent with one another and builds the procedural shapes from them.
 * Vertices come first and fix the count; triangle indices and blend shape offsets are then checked
 * against it, and a different count clears both. These changes raise the revision, so a holder of
 * deformed copies can tell that they are out of date. The shape functions raise or replace
 * unusable arguments, let a ShapeBuilder collect vertices and indices, and pass them through the
 * same checked setters that other callers use.
 */
#include "engine/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/debug_log.h"

namespace engine {

namespace {

// Bounds the index before SetTriangles resizes the list table, so a stray huge sub-mesh number
// cannot allocate a long run of empty lists.
constexpr int kMaxSubMeshes = 32;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The count lets the caller choose what a bad value costs: positions and texture coordinates keep
// the zeros, while normals and blend shape offsets are thrown away as a whole.
template <class V>
int ZeroNonFinite(std::vector<V>& values) {
  int replaced = 0;
  for (V& value : values) {
    if (!Finite(value)) {
      value = V{0.0f};
      ++replaced;
    }
  }
  return replaced;
}

// A point of the outline that is turned about the Y axis to make a round shape: its
// distance from the axis, its height and the outline's outward normal (radial, up).
struct ProfilePoint {
  // A radius of 0 puts the point on the axis, where its whole ring collapses to one position.
  float radius;
  float y;
  Vec2 normal;
};

// Collects vertices and triangles of the procedural shapes.
class ShapeBuilder {
 public:
  // The three arrays grow together, so the returned index is valid in all of them.
  int Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    positions_.push_back(position);
    normals_.push_back(normal);
    uvs_.push_back(uv);
    return static_cast<int>(positions_.size()) - 1;
  }

  // Corners that coincide (at the poles of a sphere) make no triangle.
  void Triangle(int a, int b, int c) {
    // The comparison is exact, so corners meant to coincide must come out as identical floats.
    // AddArc's snapping and Revolve's wrapped angle see to that.
    if (positions_[a] == positions_[b] || positions_[b] == positions_[c] || positions_[a] == positions_[c]) return;
    indices_.insert(indices_.end(), {a, b, c});
  }

  // A rectangle facing the viewer who sees `right` and `up` as those directions; the
  // texture stands upright on it.
  void Face(const Vec3& centre, const Vec3& right, const Vec3& up) {
    // `right` and `up` are half edges, so their lengths set the size. With right = +X and up = +Y
    // the cross product gives -Z, towards a viewer who looks along +Z.
    const Vec3 normal = glm::normalize(glm::cross(up, right));
    const int bottomLeft = Vertex(centre - right - up, normal, {0.0f, 1.0f});
    const int topLeft = Vertex(centre - right + up, normal, {0.0f, 0.0f});
    const int topRight = Vertex(centre + right + up, normal, {1.0f, 0.0f});
    const int bottomRight = Vertex(centre + right - up, normal, {1.0f, 1.0f});
    // Both triangles wind so that their cross product agrees with the normal above; swapping two
    // corners would turn the face inside out.
    Triangle(bottomLeft, topLeft, topRight);
    Triangle(bottomLeft, topRight, bottomRight);
  }

  // A round flat cap at height y facing up or down, textured as seen from that side.
  void Cap(float radius, float y, bool facingUp, int segments) {
    const Vec3 normal{0.0f, facingUp ? 1.0f : -1.0f, 0.0f};
    // The cap has vertices of its own even where it meets a side wall, so the rim keeps a hard
    // edge instead of blended normals.
    const int centre = Vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const int first = static_cast<int>(positions_.size());
    for (int j = 0; j < segments; ++j) {
      const float angle = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
      const float x = std::cos(angle);
      const float z = std::sin(angle);
      // v falls as z grows on the upper side and rises on the lower one, so the picture is not
      // mirrored from below. Seen from above, the rim point at z = 1 gets v = 0, the top row.
      Vertex({radius * x, y, radius * z}, normal, {0.5f + 0.5f * x, 0.5f + (facingUp ? -0.5f : 0.5f) * z});
    }
    for (int j = 0; j < segments; ++j) {
      const int here = first + j;
      const int next = first + (j + 1) % segments;
      if (facingUp) {
        // Angles run from +X towards +Z, so (centre, next, here) has its cross product along +Y;
        // the lower cap needs the reverse order.
        Triangle(centre, next, here);
      } else {
        Triangle(centre, here, next);
      }
    }
  }

  // Turns an outline, given from top to bottom, about the Y axis. The seam column is
  // doubled so that u runs 0..1 around and v 0..1 down the outline by its length.
  void Revolve(const std::vector<ProfilePoint>& outline, int segments) {
    // Distance walked down the outline to each point, so that the texture is spread by length, not
    // by point count, and long straight stretches are not squeezed.
    std::vector<float> along(outline.size(), 0.0f);
    for (size_t i = 1; i < outline.size(); ++i) {
      along[i] = along[i - 1] + glm::length(Vec2{outline[i].radius - outline[i - 1].radius, outline[i].y - outline[i - 1].y});
    }
    // An outline of no length would otherwise divide by zero below.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;
    const int columns = segments + 1;
    const int first = static_cast<int>(positions_.size());
    for (size_t i = 0; i < outline.size(); ++i) {
      const ProfilePoint& p = outline[i];
      for (int j = 0; j < columns; ++j) {
        // The modulo gives the last column angle 0 again, so it lands exactly on the first, while
        // u below still uses the plain j and reaches 1.
        const float angle = kTwoPi * static_cast<float>(j % segments) / static_cast<float>(segments);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        Vertex({p.radius * c, p.y, p.radius * s}, glm::normalize(Vec3{p.normal.x * c, p.normal.y, p.normal.x * s}),
               {static_cast<float>(j) / static_cast<float>(segments), along[i] / total});
      }
    }
    for (int i = 0; i + 1 < static_cast<int>(outline.size()); ++i) {
      for (int j = 0; j < segments; ++j) {
        const int upper = first + i * columns + j;
        const int lower = upper + columns;
        // Both triangles face away from the axis. At a top pole the first has two equal corners
        // and is dropped, at a bottom pole the second, so 24 segments and 12 rings give 12 * 48 -
        // 48 = 528 triangles.
        Triangle(upper, upper + 1, lower);
        Triangle(upper + 1, lower + 1, lower);
      }
    }
  }

  std::shared_ptr<Mesh> Finish(std::string name, bool twoSided) {
    // Vertices go in before triangles because indices are checked against the vertex count. The
    // arrays are moved out, so a builder makes one mesh.
    auto mesh = Mesh::Create(std::move(name));
    mesh->SetVertices(std::move(positions_), std::move(normals_), std::move(uvs_));
    mesh->SetTriangles(std::move(indices_));
    mesh->SetTwoSided(twoSided);
    return mesh;
  }

 private:
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<int> indices_;
};

// Part of a circle's outline, from `fromAngle` to `toAngle` measured from straight up,
// about a centre at height `centreY`.
void AddArc(std::vector<ProfilePoint>& outline, float radius, float centreY, float fromAngle, float toAngle, int steps) {
  // Both ends are included, giving steps + 1 points. Callers pass at least 1 step, which keeps the
  // division valid.
  for (int k = 0; k <= steps; ++k) {
    const float angle = fromAngle + (toAngle - fromAngle) * static_cast<float>(k) / static_cast<float>(steps);
    // Snapped so that the poles close exactly instead of leaving slivers around them.
    const auto snap = [](float v) { return std::fabs(v) < 1e-6f ? 0.0f : v; };
    // With the angle measured from straight up, sine is the radial part and cosine the upward
    // part: 0 gives (0, 1), the top, and a quarter turn gives (1, 0).
    const Vec2 normal{snap(std::sin(angle)), snap(std::cos(angle))};
    outline.push_back({radius * normal.x, centreY + radius * normal.y, normal});
  }
}

// Sizes must be positive and finite for a shape to exist at all; anything else becomes 1.
float Positive(float size, const char* shape) {
  if (std::isfinite(size) && size > 0.0f) return size;
  DebugLog::Error(std::string("Mesh ") + shape + ": size " + std::to_string(size) + " is not positive; using 1");
  return 1.0f;
}

}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)) {}

std::shared_ptr<Mesh> Mesh::Create(std::string name) { return std::make_shared<Mesh>(std::move(name)); }

void Mesh::Complain(const std::string& what) const { DebugLog::Error("Mesh \"" + name_ + "\": " + what); }

void Mesh::SetVertices(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs) {
  if (const int bad = ZeroNonFinite(positions)) Complain(std::to_string(bad) + " non-finite positions set to zero");
  const size_t count = positions.size();
  // Compared before positions_ is overwritten. With an equal count the old indices and offsets
  // still fit, so they stay and vertices can be moved without resending them.
  if (count != positions_.size()) {
    subMeshes_.clear();
    blendShapes_.clear();
  }
  positions_ = std::move(positions);
  if (!normals.empty() && normals.size() != count) {
    Complain(std::to_string(normals.size()) + " normals for " + std::to_string(count) + " vertices; working them out");
    normals.clear();
  }
  if (!uvs.empty() && uvs.size() != count) {
    Complain(std::to_string(uvs.size()) + " texture coordinates for " + std::to_string(count) + " vertices; using zero");
    uvs.clear();
  }
  if (const int bad = ZeroNonFinite(uvs)) Complain(std::to_string(bad) + " non-finite texture coordinates set to zero");
  // From here on there is one texture coordinate per vertex, whether or not the caller gave them.
  uvs_ = uvs.empty() ? std::vector<Vec2>(count, Vec2{0.0f}) : std::move(uvs);
  if (ZeroNonFinite(normals) > 0) {
    Complain("non-finite normals; working them out");
    normals.clear();
  }
  // Noted before the move, and kept after this call: with a new count there are no triangles yet,
  // so the normals all come out as kUp until SetTriangles works them out again.
  normalsPending_ = normals.empty();
  normals_ = std::move(normals);
  if (normalsPending_) RecalculateNormals();
  ComputeBounds();
  // RecalculateNormals also raises the revision, so one call may add 2. Compare revisions for
  // equality; do not count changes by them.
  ++revision_;
}

void Mesh::SetTriangles(std::vector<int> indices, int subMesh) {
  if (subMesh < 0 || subMesh >= kMaxSubMeshes) {
    Complain("sub-mesh " + std::to_string(subMesh) + " is outside 0.." + std::to_string(kMaxSubMeshes - 1));
    return;
  }
  if (indices.size() % 3 != 0) {
    Complain(std::to_string(indices.size()) + " indices do not make whole triangles; the last are dropped");
    // Cuts back to whole triangles, for example 8 indices to 6, so that the loop below can step by
    // 3 without running past the end.
    indices.resize(indices.size() - indices.size() % 3);
  }
  const int count = VertexCount();
  std::vector<int> kept;
  kept.reserve(indices.size());
  for (size_t i = 0; i < indices.size(); i += 3) {
    // A triangle stays or goes as a whole. With 4 vertices, {0, 1, 2, 2, 3, 4} keeps its first
    // triangle and loses the second, because index 4 is outside.
    const bool inside = std::all_of(indices.begin() + static_cast<std::ptrdiff_t>(i),
                                    indices.begin() + static_cast<std::ptrdiff_t>(i + 3),
                                    [count](int index) { return index >= 0 && index < count; });
    if (inside) kept.insert(kept.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                            indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
  }
  if (kept.size() != indices.size()) {
    Complain(std::to_string((indices.size() - kept.size()) / 3) + " triangles point outside the " +
             std::to_string(count) + " vertices and are dropped");
  }
  if (static_cast<int>(subMeshes_.size()) <= subMesh) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(kept);
  // The pending flag stays set, so each further sub-mesh also adds its faces to the normals.
  if (normalsPending_) RecalculateNormals();
  ++revision_;
}

void Mesh::RecalculateNormals() {
  normals_.assign(positions_.size(), Vec3{0.0f});
  // Unnormalised face normals weigh each face by its area.
  for (const auto& list : subMeshes_) {
    for (size_t i = 0; i < list.size(); i += 3) {
      const Vec3& a = positions_[list[i]];
      const Vec3 face = glm::cross(positions_[list[i + 1]] - a, positions_[list[i + 2]] - a);
      // Vertices that share an index are smoothed together; separate vertices at the same position
      // are not, which is how hard edges survive.
      for (size_t k = 0; k < 3; ++k) normals_[list[i + k]] += face;
    }
  }
  for (Vec3& normal : normals_) {
    const float length = glm::length(normal);
    // A vertex in no triangle, or only in triangles without area, has no direction to normalise
    // and gets kUp.
    normal = length > 1e-12f ? normal / length : kUp;
  }
  ++revision_;
}

const std::vector<int>& Mesh::Triangles(int subMesh) const {
  // Static, because the result is a reference and must outlive the call.
  static const std::vector<int> kNone;
  if (subMesh < 0 || subMesh >= SubMeshCount()) return kNone;
  return subMeshes_[static_cast<size_t>(subMesh)];
}

int Mesh::TriangleCount() const {
  size_t indices = 0;
  for (const auto& list : subMeshes_) indices += list.size();
  return static_cast<int>(indices / 3);
}

void Mesh::ComputeBounds() {
  if (positions_.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from the first vertex instead of zero keeps the origin out of the box of a mesh that
  // lies away from it.
  bounds_ = {positions_.front(), positions_.front()};
  for (const Vec3& p : positions_) {
    bounds_.min = glm::min(bounds_.min, p);
    bounds_.max = glm::max(bounds_.max, p);
  }
}

int Mesh::AddBlendShape(std::string name, std::vector<Vec3> positionOffsets, std::vector<Vec3> normalOffsets) {
  const size_t count = positions_.size();
  // Deform indexes the offsets by vertex without checking, so the lengths must match here.
  const bool sized = positionOffsets.size() == count && (normalOffsets.empty() || normalOffsets.size() == count);
  if (!sized) {
    Complain("blend shape \"" + name + "\" has " + std::to_string(positionOffsets.size()) + " offsets for " +
             std::to_string(count) + " vertices");
    return -1;
  }
  if (ZeroNonFinite(positionOffsets) + ZeroNonFinite(normalOffsets) > 0) {
    Complain("blend shape \"" + name + "\" has non-finite offsets");
    return -1;
  }
  blendShapes_.push_back({std::move(name), std::move(positionOffsets), std::move(normalOffsets)});
  ++revision_;
  return BlendShapeCount() - 1;
}

// The pointer goes into the vector: adding a shape or changing the vertex count can leave it
// dangling.
const BlendShape* Mesh::GetBlendShape(int index) const {
  if (index < 0 || index >= BlendShapeCount()) return nullptr;
  return &blendShapes_[static_cast<size_t>(index)];
}

int Mesh::BlendShapeIndex(std::string_view name) const {
  // When names repeat, the lowest index wins.
  for (int i = 0; i < BlendShapeCount(); ++i)
    if (blendShapes_[static_cast<size_t>(i)].name == name) return i;
  return -1;
}

void Mesh::Deform(std::span<const float> weights, std::vector<Vec3>& positions, std::vector<Vec3>& normals) const {
  positions = positions_;
  normals = normals_;
  bool normalsMoved = false;
  const size_t shapes = std::min(weights.size(), blendShapes_.size());
  for (size_t k = 0; k < shapes; ++k) {
    // A weight of 25 gives 0.25, so an offset of 2 moves the vertex by 0.5. Offsets of several
    // shapes add up, and weights are not clamped here.
    const float amount = weights[k] / kFullWeight;
    if (amount == 0.0f) continue;
    const BlendShape& shape = blendShapes_[k];
    for (size_t i = 0; i < positions.size(); ++i) positions[i] += amount * shape.positionOffsets[i];
    if (shape.normalOffsets.empty()) continue;
    for (size_t i = 0; i < normals.size(); ++i) normals[i] += amount * shape.normalOffsets[i];
    normalsMoved = true;
  }
  // Without normal offsets the copied normals are still right and need no second pass.
  if (!normalsMoved) return;
  for (Vec3& normal : normals) {
    const float length = glm::length(normal);
    normal = length > 1e-12f ? normal / length : kUp;
  }
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
  ShapeBuilder shape;
  shape.Face(Vec3{0.0f}, {Positive(width, "Quad") * 0.5f, 0.0f, 0.0f}, {0.0f, Positive(height, "Quad") * 0.5f, 0.0f});
  return shape.Finish("Quad", true);
}

std::shared_ptr<Mesh> Mesh::Cube(const Vec3& size) {
  const Vec3 half = Vec3{Positive(size.x, "Cube"), Positive(size.y, "Cube"), Positive(size.z, "Cube")} * 0.5f;
  const Vec3 x{half.x, 0.0f, 0.0f};
  const Vec3 y{0.0f, half.y, 0.0f};
  const Vec3 z{0.0f, 0.0f, half.z};
  ShapeBuilder shape;
  // In each call the cross product of the third and second arguments points away from the centre.
  // Six faces with 4 corners of their own make 24 vertices, so shading stays flat.
  shape.Face(-z, x, y);
  shape.Face(z, -x, y);
  shape.Face(x, z, y);
  shape.Face(-x, -z, y);
  shape.Face(y, x, z);
  shape.Face(-y, x, -z);
  return shape.Finish("Cube", false);
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  std::vector<ProfilePoint> outline;
  // One ring would leave just the two poles and no surface; two add an equator.
  AddArc(outline, Positive(radius, "Sphere"), 0.0f, 0.0f, std::numbers::pi_v<float>, std::max(rings, 2));
  ShapeBuilder shape;
  shape.Revolve(outline, std::max(segments, 3));
  return shape.Finish("Sphere", false);
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  const float r = Positive(radius, "Cylinder");
  const float half = Positive(height, "Cylinder") * 0.5f;
  segments = std::max(segments, 3);
  ShapeBuilder shape;
  // Both normals are purely radial, so the wall shades round while the separate caps stay flat.
  shape.Revolve({{r, half, {1.0f, 0.0f}}, {r, -half, {1.0f, 0.0f}}}, segments);
  shape.Cap(r, half, true, segments);
  shape.Cap(r, -half, false, segments);
  return shape.Finish("Cylinder", false);
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
  const float r = Positive(radius, "Capsule");
  // Half the straight part: radius 0.5 and height 2 give 0.5, so the arcs are centred at +0.5 and
  // -0.5 and the ends reach +1 and -1. A height below the diameter gives 0, a plain sphere.
  const float straight = std::max(Positive(height, "Capsule") * 0.5f - r, 0.0f);
  const float quarter = std::numbers::pi_v<float> * 0.5f;
  rings = std::max(rings, 1);
  std::vector<ProfilePoint> outline;
  AddArc(outline, r, straight, 0.0f, quarter, rings);
  // Starts with a second equator ring; the band between the two rings is the straight wall, which
  // vanishes when they coincide.
  AddArc(outline, r, -straight, quarter, 2.0f * quarter, rings);
  ShapeBuilder shape;
  shape.Revolve(outline, std::max(segments, 3));
  return shape.Finish("Capsule", false);
}

std::shared_ptr<Mesh> Mesh::Disc(float radius, int segments) {
  ShapeBuilder shape;
  shape.Cap(Positive(radius, "Disc"), 0.0f, true, std::max(segments, 3));
  return shape.Finish("Disc", true);
}

}  // namespace engine
