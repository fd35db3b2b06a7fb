/*
 * Compares what the brush paints with a geometric answer worked out independently for each texel.
 * NearestSurfacePoint maps a texel's centre through the mesh's triangles to world points and
 * measures them against the stroke with SegmentDistance. A texel should be painted exactly when
 * that distance is within the brush radius. The cases vary the mesh, its placement and the
 * picture's size, and texels too close to a boundary to decide are passed over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "tests/kits/paint/paint_rig.h"

namespace {

using paint_rig::PaintRig;
using paint_rig::Rgba8;
using paint_rig::Vec3;
using engine::Vec2;

constexpr Rgba8 kPaint{9, 8, 7, 255};

// Projects p onto the line through a and b and clamps to the segment's ends. The value named
// length is the squared length, which is what the projection divides by. When a equals b, as for a
// single stamp, t is 0 and the result is the distance to that point.
float SegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float length = glm::dot(ab, ab);
  const float t = length > 0.0f ? std::clamp(glm::dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + t * ab));
}

// The nearest distance from the stroke to any surface point of the texel, found the slow
// way: every triangle whose texture corners hold the texel's centre. Nothing when the
// centre lies on the outline of the texture's part that the mesh covers, where rounding
// decides whether it is on the surface at all.
std::optional<float> NearestSurfacePoint(const engine::Mesh& mesh, const engine::Transform& placed, Vec2 uv, Vec3 a,
                                         Vec3 b) {
  constexpr float kEdge = 1e-5f;
  float nearest = INFINITY;
  int near = 0;
  bool clear = false;
  const auto& indices = mesh.Triangles(0);
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int k[3] = {indices[i], indices[i + 1], indices[i + 2]};
    const Vec2 t0 = mesh.Uvs()[k[0]], t1 = mesh.Uvs()[k[1]], t2 = mesh.Uvs()[k[2]];
    // Twice the signed area of the triangle in texture space. Near zero it covers no texels, and
    // dividing by it would give meaningless weights.
    const float det = (t1.x - t0.x) * (t2.y - t0.y) - (t2.x - t0.x) * (t1.y - t0.y);
    if (std::fabs(det) < 1e-12f) continue;
    // Barycentric weights by Cramer's rule. For corners (0, 0), (1, 0), (0, 1) and uv (0.25,
    // 0.25), det is 1, w1 and w2 are 0.25 and w0 is 0.5, so the margin is 0.25 and the centre is
    // well inside.
    const float w1 = ((uv.x - t0.x) * (t2.y - t0.y) - (t2.x - t0.x) * (uv.y - t0.y)) / det;
    const float w2 = ((t1.x - t0.x) * (uv.y - t0.y) - (uv.x - t0.x) * (t1.y - t0.y)) / det;
    const float w0 = 1.0f - w1 - w2;
    const float margin = std::min({w0, w1, w2});
    if (margin < -kEdge) continue;
    // Counts the triangles that hold the centre, within kEdge. An edge shared by two triangles
    // gives 2 and still counts; one triangle holding it only by its edge means the outline.
    ++near;
    clear = clear || margin > kEdge;
    const Vec3 local = w0 * mesh.Positions()[k[0]] + w1 * mesh.Positions()[k[1]] + w2 * mesh.Positions()[k[2]];
    // Measured after placing the point in the world, because a stretched surface would distort
    // distances taken in mesh space.
    nearest = std::min(nearest, SegmentDistance(placed.TransformPoint(local), a, b));
  }
  if (near == 1 && !clear) return std::nullopt;
  // Still infinite when no triangle holds the centre, so such a texel is expected to stay
  // unpainted.
  return nearest;
}

TEST(CoverageTest, AStrokePaintsExactlyTheTexelsWhoseSurfaceLiesInIt) {
  struct Case {
    const char* what;
    std::shared_ptr<engine::Mesh> mesh;
    int width, height;
    Vec3 scale, euler;
    // Given in the mesh's own space; the radius is in world units.
    Vec3 from, to;
    float radius;
  };
  const Case cases[] = {
      {"a stamp on a square", engine::Mesh::Quad(1, 1), 40, 40, Vec3(1), Vec3(0), {0.1f, 0.05f, 0.02f}, {0.1f, 0.05f, 0.02f}, 0.3f},
      {"a sweep on a square", engine::Mesh::Quad(1, 1), 40, 30, Vec3(1), Vec3(0), {-0.4f, -0.3f, 0.1f}, {0.35f, 0.2f, -0.05f}, 0.12f},
      {"a stretched, turned square", engine::Mesh::Quad(2, 1), 33, 17, {1.5f, 0.5f, 1}, {30, 50, 10}, {0.2f, 0.1f, 0.0f}, {-0.6f, 0.0f, 0.3f}, 0.25f},
      {"a one-texel picture", engine::Mesh::Quad(1, 1), 1, 1, Vec3(1), Vec3(0), {0.05f, 0.0f, 0.0f}, {0.05f, 0.0f, 0.0f}, 0.2f},
      {"a thin picture", engine::Mesh::Quad(1, 1), 3, 5, Vec3(1), Vec3(0), {0.3f, -0.2f, 0.0f}, {-0.2f, 0.3f, 0.0f}, 0.15f},
      {"a cube, every face on one picture", engine::Mesh::Cube(Vec3(1)), 24, 24, {1, 2, 1}, {10, 20, 30}, {0.5f, 0.6f, 0.2f}, {0.5f, -0.4f, 0.3f}, 0.35f},
      {"a ball", engine::Mesh::Sphere(1.0f, 16, 8), 48, 24, Vec3(1), {0, 45, 0}, {0.9f, 0.5f, 0.1f}, {0.2f, 0.9f, 0.6f}, 0.4f},
      {"a sweep across the brush's own path", engine::Mesh::Capsule(0.5f, 2.0f, 12, 4), 32, 32, Vec3(1), Vec3(0), {0.6f, -0.8f, 0.0f}, {0.6f, 0.8f, 0.0f}, 0.3f},
  };
  for (const Case& c : cases) {
    PaintRig rig(c.width, c.height, c.mesh);
    rig.surface.transform.SetPosition({3, -2, 7});
    rig.surface.transform.SetLocalScale(c.scale);
    rig.surface.transform.SetLocalEulerAngles(c.euler);
    // Must follow the placement above, since the points are carried to the world by the final
    // transform.
    const Vec3 from = rig.surface.transform.TransformPoint(c.from), to = rig.surface.transform.TransformPoint(c.to);
    rig.brush.radius = c.radius;
    rig.brush.blendMode = {paint::BlendKind::Replace, engine::Color::FromRgba8(kPaint), nullptr, engine::Vec4(1)};
    rig.StampAt(from);
    rig.StampAt(to);
    int painted = 0, mismatched = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const Vec2 uv{(x + 0.5f) / c.width, (y + 0.5f) / c.height};
        const auto found = NearestSurfacePoint(*c.mesh, rig.surface.transform, uv, from, to);
        if (!found) continue;
        const float distance = *found;
        if (std::fabs(distance - c.radius) < 1e-4f) continue;  // on the brush's edge: either answer is right
        const bool expected = distance <= c.radius;
        const bool actual = rig.TexelAt(x, y) == kPaint;
        painted += actual;
        if (expected != actual) ++mismatched;
        EXPECT_EQ(actual, expected) << c.what << ": texel " << x << "," << y << " at distance " << distance;
        // Limits the output of a failing case: after six mismatches, each remaining row stops at
        // its first compared texel.
        if (mismatched > 5) break;
      }
    EXPECT_GT(painted, 0) << c.what;
  }
}

}  // namespace
