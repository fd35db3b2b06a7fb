/*
 * Builds a searchable list of a mesh's triangles, each able to turn texture coordinates into a
 * surface position. The constructor collects the triangles first, because marking shared edges and
 * filling the grid both need the finished list. Building and searching place points through the
 * same CellOf, so a triangle is filed where a query will look for it. Near changes the marks in
 * seen_ and query_ although it is const, so calls on one map must not overlap in time.
 */
#include "kits/paint/surface_map.h"

#include <algorithm>
#include <bit>
#include <map>
#include <tuple>
#include <cmath>
#include <optional>

namespace paint {

namespace {

constexpr int kMostCellsPerAxis = 32;

// Boxes that merely touch count as overlapping.
bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

std::optional<SurfaceMap::Triangle> MapTriangle(const engine::Vec3 (&p)[3], const engine::Vec2 (&uv)[3]) {
  const DVec3 e1 = DVec3(p[1]) - DVec3(p[0]);
  const DVec3 e2 = DVec3(p[2]) - DVec3(p[0]);
  const double du1 = double(uv[1].x) - uv[0].x, dv1 = double(uv[1].y) - uv[0].y;
  const double du2 = double(uv[2].x) - uv[0].x, dv2 = double(uv[2].y) - uv[0].y;
  const double det = du1 * dv2 - du2 * dv1;
  // Each edge is du * alongU + dv * alongV, and the two edges together are solved by Cramer's
  // rule, which needs a determinant other than zero. With corners at (0, 0), (0.5, 0) and (0, 0.5)
  // and a first edge 2 units long, det is 0.25 and alongU is that edge * 0.5 / 0.25, or 4 units
  // across the full texture.
  if (std::fabs(det) < 1e-14 || glm::length(glm::cross(e1, e2)) < 1e-14) return std::nullopt;
  SurfaceMap::Triangle t;
  t.alongU = (e1 * dv2 - e2 * dv1) / det;
  t.alongV = (e2 * du1 - e1 * du2) / det;
  t.origin = DVec3(p[0]) - double(uv[0].x) * t.alongU - double(uv[0].y) * t.alongV;
  for (int i = 0; i < 3; ++i) t.uv[i] = uv[i];
  t.bounds = {glm::min(p[0], glm::min(p[1], p[2])), glm::max(p[0], glm::max(p[1], p[2]))};
  return t;
}

}  // namespace

SurfaceMap::SurfaceMap(const engine::Mesh& mesh) : bounds_(mesh.LocalBounds()), subMeshes_(mesh.SubMeshCount()) {
  const auto& positions = mesh.Positions();
  const auto& uvs = mesh.Uvs();
  for (int s = 0; s < subMeshes_; ++s) {
    const std::vector<int>& indices = mesh.Triangles(s);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      engine::Vec3 p[3];
      engine::Vec2 uv[3];
      for (int k = 0; k < 3; ++k) {
        const auto index = static_cast<size_t>(indices[i + k]);
        p[k] = positions[index];
        // Corners without texture coordinates fall on (0, 0); a triangle with none at all then has
        // no texture area and is dropped.
        uv[k] = index < uvs.size() ? uvs[index] : engine::Vec2(0.0f);
      }
      if (auto mapped = MapTriangle(p, uv)) {
        mapped->subMesh = s;
        triangles_.push_back(*mapped);
      }
    }
  }
  FindSharedEdges();
  BuildGrid();
}

void SurfaceMap::FindSharedEdges() {
  using Corner = std::pair<uint32_t, uint32_t>;
  using Edge = std::tuple<int, Corner, Corner>;
  // Corners match only when their coordinates have identical bits. Positions play no part, so
  // triangles joined on the surface but split in the texture do not share an edge.
  auto corner = [](engine::Vec2 uv) { return Corner(std::bit_cast<uint32_t>(uv.x), std::bit_cast<uint32_t>(uv.y)); };
  auto edge = [&](const Triangle& t, int i) {
    Corner a = corner(t.uv[i]), b = corner(t.uv[(i + 1) % 3]);
    // Neighbours usually run along a common edge in opposite directions, so its ends are sorted to
    // give both the same key.
    if (b < a) std::swap(a, b);
    return Edge(t.subMesh, a, b);
  };
  std::map<Edge, int> uses;
  for (const Triangle& t : triangles_)
    for (int i = 0; i < 3; ++i) ++uses[edge(t, i)];
  for (Triangle& t : triangles_)
    for (int i = 0; i < 3; ++i) t.shared[i] = uses[edge(t, i)] > 1;
}

void SurfaceMap::BuildGrid() {
  const engine::Vec3 extent = bounds_.Size();
  const float largest = std::max({extent.x, extent.y, extent.z});
  // The cube root aims at roughly one cell per triangle: 1100 triangles give 10 cells along each
  // axis that is not flat.
  const int perAxis = std::clamp(static_cast<int>(std::cbrt(static_cast<double>(triangles_.size()))), 1, kMostCellsPerAxis);
  for (int axis = 0; axis < 3; ++axis) {
    // Flat meshes get one layer of cells across their thickness.
    const bool flat = largest <= 0.0f || extent[axis] < largest / static_cast<float>(4 * perAxis);
    cells_[axis] = flat ? 1 : perAxis;
    // An axis without extent gets a cell size of 1, as CellOf divides by it.
    cellSize_[axis] = extent[axis] > 0.0f ? extent[axis] / static_cast<float>(cells_[axis]) : 1.0f;
  }
  const int cellCount = cells_.x * cells_.y * cells_.z;
  std::vector<int> counts(static_cast<size_t>(cellCount) + 1, 0);
  auto eachCell = [&](const Triangle& t, auto&& visit) {
    const glm::ivec3 lo = CellOf(t.bounds.min), hi = CellOf(t.bounds.max);
    for (int z = lo.z; z <= hi.z; ++z)
      for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x) visit(CellIndex(x, y, z));
  };
  for (const Triangle& t : triangles_) eachCell(t, [&](int cell) { ++counts[static_cast<size_t>(cell) + 1]; });
  // Counts were stored one place late, so the running sum turns them into starts: cells holding 2,
  // 0 and 3 triangles go from 0, 2, 0, 3 to 0, 2, 2, 5.
  for (size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
  // The copy must come before the filling below, which moves each start in counts forward as it
  // places triangles.
  cellStart_ = counts;
  cellTriangles_.resize(static_cast<size_t>(counts.back()));
  for (size_t i = 0; i < triangles_.size(); ++i)
    eachCell(triangles_[i], [&](int cell) { cellTriangles_[static_cast<size_t>(counts[static_cast<size_t>(cell)]++)] = static_cast<int>(i); });
  seen_.assign(triangles_.size(), 0);
}

glm::ivec3 SurfaceMap::CellOf(const engine::Vec3& point) const {
  glm::ivec3 cell;
  for (int axis = 0; axis < 3; ++axis) {
    const float offset = (point[axis] - bounds_.min[axis]) / cellSize_[axis];
    // A point on the upper face of the bounds would land one cell past the end, so it is clamped
    // into the last one.
    cell[axis] = std::clamp(static_cast<int>(std::floor(offset)), 0, cells_[axis] - 1);
  }
  return cell;
}

void SurfaceMap::Near(const engine::Bounds& box, int subMesh, std::vector<int>& found) const {
  found.clear();
  if (triangles_.empty() || !Overlap(box, bounds_)) return;
  // When the counter wraps to zero, old marks could equal new query numbers, so all are cleared
  // and counting restarts at 1.
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
  const glm::ivec3 lo = CellOf(box.min), hi = CellOf(box.max);
  for (int z = lo.z; z <= hi.z; ++z)
    for (int y = lo.y; y <= hi.y; ++y)
      for (int x = lo.x; x <= hi.x; ++x) {
        const auto cell = static_cast<size_t>(CellIndex(x, y, z));
        for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
          const int index = cellTriangles_[static_cast<size_t>(k)];
          uint32_t& mark = seen_[static_cast<size_t>(index)];
          if (mark == query_) continue;
          // Marked before the tests, so a rejected triangle is not tested again in its other
          // cells.
          mark = query_;
          const Triangle& t = triangles_[static_cast<size_t>(index)];
          if (t.subMesh == subMesh && Overlap(box, t.bounds)) found.push_back(index);
        }
      }
}

}  // namespace paint
