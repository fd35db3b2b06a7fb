#include "kits/paint/texel_spans.h"

#include <algorithm>
#include <cmath>
#include <limits>


namespace paint {

namespace {

using DMat4 = glm::dmat4;

// A triangle's texels as positions in the world, worked out in doubles.
struct PrecisePlane {
  DVec3 origin;
  DVec3 alongX;
  DVec3 alongY;
};

// Whole-number bounds of texel ranges, by integer conversion: the rounding functions of the
// baseline instruction set cost more than the rest of a row. Far values are clamped first,
// which leaves them outside every texture.
constexpr double kFarTexel = 1e9;
int CeilToInt(double x) {
  x = std::clamp(x, -kFarTexel, kFarTexel);
  const int truncated = static_cast<int>(x);
  return truncated + (x > truncated);
}
int FloorToInt(double x) {
  x = std::clamp(x, -kFarTexel, kFarTexel);
  const int truncated = static_cast<int>(x);
  return truncated - (x < truncated);
}

// An edge of a triangle in texture space, texel centres on whole numbers. It runs from its
// upper end down, worked out from its ends in that one order, so that both triangles that
// share it find the very same crossing on every row.
struct TexelEdge {
  double topY, bottomY, topX, slope;
  bool shared;
  double XAt(double y) const { return topX + (y - topY) * slope; }
};

// Rows [topY, bottomY) on which the same two edges bound the triangle.
struct Section {
  int left, right;  // indices of the edges
  double topY, bottomY;
};

struct TexelTriangle {
  glm::dvec2 corner[3];
  TexelEdge edges[3];
  int edgeCount = 0;
  Section sections[2];
  int sectionCount = 0;
  double lowY = 0.0, highY = 0.0;
};

TexelTriangle InTexels(const SurfaceMap::Triangle& t, int width, int height) {
  TexelTriangle tri;
  for (int i = 0; i < 3; ++i) tri.corner[i] = {double(t.uv[i].x) * width - 0.5, double(t.uv[i].y) * height - 0.5};
  for (int i = 0; i < 3; ++i) {
    glm::dvec2 a = tri.corner[i], b = tri.corner[(i + 1) % 3];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    tri.edges[tri.edgeCount++] = {a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y), t.shared[i]};
  }
  double ys[3] = {tri.corner[0].y, tri.corner[1].y, tri.corner[2].y};
  std::sort(ys, ys + 3);
  tri.lowY = ys[0];
  tri.highY = ys[2];
  for (int k = 0; k < 2; ++k) {
    const double top = ys[k], bottom = ys[k + 1];
    if (top == bottom) continue;
    int pair[2] = {0, 0};
    int found = 0;
    for (int i = 0; i < tri.edgeCount && found < 2; ++i)
      if (tri.edges[i].topY <= top && tri.edges[i].bottomY >= bottom) pair[found++] = i;
    if (found != 2) continue;
    // The two edges meet only at corners, so one stays left of the other all the way down.
    const double middle = 0.5 * (top + bottom);
    if (tri.edges[pair[0]].XAt(middle) > tri.edges[pair[1]].XAt(middle)) std::swap(pair[0], pair[1]);
    tri.sections[tri.sectionCount++] = {pair[0], pair[1], top, bottom};
  }
  return tri;
}

// The rows on which the triangle has texels between two columns: the triangle cut down to
// that band, so that a stroke beside a large triangle does not visit all of its rows.
Interval RowsWithin(const TexelTriangle& tri, double left, double right) {
  auto cut = [](const glm::dvec2* in, int inCount, double limit, double side, glm::dvec2* out) {
    int kept = 0;
    for (int i = 0; i < inCount; ++i) {
      const glm::dvec2 a = in[i], b = in[(i + 1) % inCount];
      const bool aIn = (a.x - limit) * side >= 0.0, bIn = (b.x - limit) * side >= 0.0;
      if (aIn) out[kept++] = a;
      if (aIn != bIn) out[kept++] = {limit, a.y + (limit - a.x) * (b.y - a.y) / (b.x - a.x)};
    }
    return kept;
  };
  glm::dvec2 half[5], band[7];
  const int count = cut(half, cut(tri.corner, 3, left, 1.0, half), right, -1.0, band);
  Interval rows;
  for (int i = 0; i < count; ++i) {
    rows.low = i == 0 ? band[i].y : std::min(rows.low, band[i].y);
    rows.high = i == 0 ? band[i].y : std::max(rows.high, band[i].y);
  }
  return rows;
}

struct Reach {
  double lowX, highX, lowY, highY;
};

// A box in texel space that holds every point of the plane within the stroke; false when
// the stroke does not reach the plane at all.
bool ReachOnPlane(const PrecisePlane& p, const Stroke& stroke, Reach& reach) {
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
                   TexelSpans& spans) {
  const glm::dmat3 turn(toWorld);
  const DVec3 texelZero = t.origin + t.alongU * (0.5 / width) + t.alongV * (0.5 / height);
  const PrecisePlane plane{DVec3(toWorld * glm::dvec4(texelZero, 1.0)) - stroke.From(), turn * (t.alongU / double(width)),
                         turn * (t.alongV / double(height))};
  Reach reach;
  if (!ReachOnPlane(plane, stroke, reach)) return;
  const int lowX = std::max(CeilToInt(reach.lowX), 0), highX = std::min(FloorToInt(reach.highX), width - 1);
  if (lowX > highX) return;
  const TexelTriangle tri = InTexels(t, width, height);
  const Interval band = RowsWithin(tri, lowX - 1.0, highX + 1.0);
  if (band.Empty()) return;
  const int firstRow = std::max({CeilToInt(reach.lowY), FloorToInt(band.low), 0});
  const int lastRow = std::min({FloorToInt(reach.highY), CeilToInt(band.high), height - 1});
  const RowCutter rows(stroke, plane.origin, plane.alongX, plane.alongY);
  const int planeIndex = static_cast<int>(spans.planes.size());
  spans.planes.push_back({engine::Vec3(plane.origin), engine::Vec3(plane.alongX), engine::Vec3(plane.alongY)});
  for (int k = 0; k < tri.sectionCount; ++k) {
    // A texel on an edge shared with another triangle goes to the triangle on its right
    // only, so none is painted twice; one on the outline of the painted part belongs to its
    // triangle.
    const Section& section = tri.sections[k];
    const int top = std::max(firstRow, CeilToInt(section.topY));
    const int bottom = std::min(lastRow, CeilToInt(section.bottomY) - 1);
    if (top > bottom) continue;
    const TexelEdge left = tri.edges[section.left], right = tri.edges[section.right];
    // Every row is written and an empty one taken back, so that the loop has no branches
    // to guess and the rows' square roots overlap.
    const size_t start = spans.runs.size();
    spans.runs.resize(start + static_cast<size_t>(bottom - top + 1));
    TexelSpan* out = spans.runs.data() + start;
    for (int y = top; y <= bottom; ++y) {
      const Interval inside = rows.Row(y);
      const int first = std::max(CeilToInt(std::max(left.XAt(y), inside.low)), lowX);
      const int rightmost = right.shared ? CeilToInt(right.XAt(y)) - 1 : FloorToInt(right.XAt(y));
      const int last = std::min({rightmost, FloorToInt(inside.high), highX});
      *out = {y, first, last, planeIndex};
      out += first <= last;
    }
    spans.runs.resize(static_cast<size_t>(out - spans.runs.data()));
  }
}

}  // namespace

void CollectSpans(const SurfaceMap& map, int subMesh, int width, int height, const engine::Mat4& localToWorld,
                  const Stroke& stroke, TexelSpans& spans) {
  spans.runs.clear();
  spans.planes.clear();
  const DMat4 toWorld(localToWorld);
  if (std::fabs(glm::determinant(toWorld)) < 1e-18) return;
  static thread_local std::vector<int> near;
  map.Near(LocalBox(stroke.Box(), glm::inverse(toWorld)), subMesh, near);
  for (int index : near) TriangleSpans(map.Triangles()[static_cast<size_t>(index)], width, height, toWorld, stroke, spans);
}

}  // namespace paint
