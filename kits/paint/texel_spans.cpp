#include "kits/paint/texel_spans.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>

namespace paint {

namespace {

using DMat4 = glm::dmat4;

// A triangle's texels as positions in the world: texel (x, y) lies at origin + x * alongX +
// y * alongY, relative to the stroke's start.
struct TexelPlane {
  DVec3 origin;
  DVec3 alongX;
  DVec3 alongY;
};

// The texture-space corners of a triangle, texel centres on whole numbers.
struct TexelCorners {
  std::array<glm::dvec2, 3> corner;
  const bool* shared;
  double lowY;
  double highY;
};

TexelCorners Corners(const SurfaceMap::Triangle& t, int width, int height) {
  TexelCorners c;
  for (int i = 0; i < 3; ++i) c.corner[i] = {double(t.uv[i].x) * width - 0.5, double(t.uv[i].y) * height - 0.5};
  c.shared = t.shared;
  c.lowY = std::min({c.corner[0].y, c.corner[1].y, c.corner[2].y});
  c.highY = std::max({c.corner[0].y, c.corner[1].y, c.corner[2].y});
  return c;
}

// The texels of a row inside the triangle, first to last. A texel on an edge shared with
// another triangle goes to the triangle on its right only, so no texel is painted twice;
// each edge is worked out from its ends in one order, so that both triangles find the very
// same crossing.
bool RowCrossing(const TexelCorners& c, double y, double& first, double& last) {
  int found = 0;
  double crossing[2] = {0.0, 0.0};
  bool shared[2] = {false, false};
  for (int i = 0; i < 3; ++i) {
    glm::dvec2 a = c.corner[i], b = c.corner[(i + 1) % 3];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    if (y < a.y || y >= b.y) continue;
    if (found < 2) {
      crossing[found] = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
      shared[found] = c.shared[i];
    }
    ++found;
  }
  if (found != 2) return false;
  const int right = crossing[0] > crossing[1] ? 0 : 1;
  first = std::ceil(crossing[1 - right]);
  last = shared[right] ? std::ceil(crossing[right]) - 1.0 : std::floor(crossing[right]);
  return true;
}

struct Reach {
  double lowX, highX, lowY, highY;
};

// A box in texel space that holds every point of the plane within the stroke; false when
// the stroke does not reach the plane at all.
bool ReachOnPlane(const TexelPlane& p, const Stroke& stroke, Reach& reach) {
  const double xx = glm::dot(p.alongX, p.alongX), xy = glm::dot(p.alongX, p.alongY), yy = glm::dot(p.alongY, p.alongY);
  const double det = xx * yy - xy * xy;
  if (!(det > 1e-12 * xx * yy)) return false;
  const DVec3 normal = glm::normalize(glm::cross(p.alongX, p.alongY));
  const double r = stroke.Radius();
  const double heightFrom = -glm::dot(normal, p.origin);
  const double heightTo = glm::dot(normal, stroke.Span() - p.origin);
  if ((heightFrom > r && heightTo > r) || (heightFrom < -r && heightTo < -r)) return false;
  // Only the part of the segment within the radius of the plane can reach it.
  double t0 = 0.0, t1 = 1.0;
  if (heightTo != heightFrom) {
    const double a = (-r - heightFrom) / (heightTo - heightFrom), b = (r - heightFrom) / (heightTo - heightFrom);
    t0 = std::max(0.0, std::min(a, b));
    t1 = std::min(1.0, std::max(a, b));
  }
  const DVec3 gradX = (yy * p.alongX - xy * p.alongY) / det;
  const DVec3 gradY = (xx * p.alongY - xy * p.alongX) / det;
  const DVec3 ends[2] = {t0 * stroke.Span() - p.origin, t1 * stroke.Span() - p.origin};
  const double xs[2] = {glm::dot(gradX, ends[0]), glm::dot(gradX, ends[1])};
  const double ys[2] = {glm::dot(gradY, ends[0]), glm::dot(gradY, ends[1])};
  const double spreadX = r * glm::length(gradX), spreadY = r * glm::length(gradY);
  reach = {std::min(xs[0], xs[1]) - spreadX, std::max(xs[0], xs[1]) + spreadX, std::min(ys[0], ys[1]) - spreadY,
           std::max(ys[0], ys[1]) + spreadY};
  return true;
}

engine::Bounds LocalBox(const engine::Bounds& world, const DMat4& worldToLocal) {
  constexpr float kFar = std::numeric_limits<float>::infinity();
  engine::Bounds box{engine::Vec3(kFar), engine::Vec3(-kFar)};
  for (int corner = 0; corner < 8; ++corner) {
    const DVec3 point(corner & 1 ? world.max.x : world.min.x, corner & 2 ? world.max.y : world.min.y,
                      corner & 4 ? world.max.z : world.min.z);
    const engine::Vec3 local(worldToLocal * glm::dvec4(point, 1.0));
    box.min = glm::min(box.min, local);
    box.max = glm::max(box.max, local);
  }
  return box;
}

void TriangleSpans(const SurfaceMap::Triangle& t, int width, int height, const DMat4& toWorld, const Stroke& stroke,
                   std::vector<TexelSpan>& spans) {
  const glm::dmat3 turn(toWorld);
  const DVec3 texelZero = t.origin + t.alongU * (0.5 / width) + t.alongV * (0.5 / height);
  const TexelPlane plane{DVec3(toWorld * glm::dvec4(texelZero, 1.0)) - stroke.From(), turn * (t.alongU / double(width)),
                         turn * (t.alongV / double(height))};
  Reach reach;
  if (!ReachOnPlane(plane, stroke, reach)) return;
  const TexelCorners corners = Corners(t, width, height);
  const double firstRow = std::max({std::ceil(reach.lowY), std::ceil(corners.lowY), 0.0});
  const double lastRow = std::min({std::floor(reach.highY), std::ceil(corners.highY) - 1.0, double(height - 1)});
  const double lowX = std::max(std::ceil(reach.lowX), 0.0), highX = std::min(std::floor(reach.highX), double(width - 1));
  if (lowX > highX) return;
  for (double y = firstRow; y <= lastRow; y += 1.0) {
    double first = 0.0, last = 0.0;
    if (!RowCrossing(corners, y, first, last)) continue;
    const DVec3 rowStart = plane.origin + y * plane.alongY;
    const Interval inside = stroke.LineInside(rowStart, plane.alongX);
    if (inside.Empty()) continue;
    const double x0 = std::max({first, std::ceil(inside.low), lowX});
    const double x1 = std::min({last, std::floor(inside.high), highX});
    if (x0 > x1) continue;
    spans.push_back({static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1),
                     engine::Vec3(rowStart + x0 * plane.alongX), engine::Vec3(plane.alongX)});
  }
}

}  // namespace

void CollectSpans(const SurfaceMap& map, int subMesh, int width, int height, const engine::Mat4& localToWorld,
                  const Stroke& stroke, std::vector<TexelSpan>& spans) {
  spans.clear();
  const DMat4 toWorld(localToWorld);
  if (std::fabs(glm::determinant(toWorld)) < 1e-18) return;
  static thread_local std::vector<int> near;
  map.Near(LocalBox(stroke.Box(), glm::inverse(toWorld)), subMesh, near);
  for (int index : near) TriangleSpans(map.Triangles()[static_cast<size_t>(index)], width, height, toWorld, stroke, spans);
}

}  // namespace paint
