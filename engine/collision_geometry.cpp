/*
 * Answers geometric queries on plain shape values: bounds, ray and ball casts, overlap tests and
 * closest points, for boxes and capsules in space and boxes and circles on the plane. The public
 * functions at the end visit the variant and hand each shape or pair to a helper above. Most box
 * work first moves the input into the box's own frame, where the box is axis-aligned about the
 * origin, and turns the result back to world space. Casts in space look for the first entry from
 * outside, while a flat cast checks Contains first. Nothing is kept between calls.
 */
#include "engine/collision_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

// Compared with plain lengths and with squared ones; against a squared length it stands for a
// length of 1e-6.
constexpr float kTiny = 1e-12f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Golden-section steps for the segment-to-box distance: the bracket shrinks below a
// millionth of the segment, far finer than any contact needs.
constexpr int kSegmentSearchSteps = 32;

// Gathers the call operators of several lambdas, so std::visit picks one by the type held. A shape
// type added to a variant without a matching lambda fails to compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

template <int N>
using VecN = glm::vec<N, float>;

// A vector too short to have a heading would divide by zero, so the caller says which normal to
// use then.
template <int N>
VecN<N> SafeNormal(const VecN<N>& v, const VecN<N>& fallback) {
  const float length = glm::length(v);
  return length > kTiny ? v / length : fallback;
}

struct Entry {
  float distance;
  int axis;
  float sign;  // which face of that axis: -1 the low one, +1 the high one
};

// Where a ray enters a box centred on the origin with the given half extents, in the
// box's own frame. No entry when the ray starts inside or the box lies behind it.
template <int N>
std::optional<Entry> EnterBox(const VecN<N>& origin, const VecN<N>& direction, const VecN<N>& half) {
  // Each axis gives the stretch of the ray between its two faces; the ray is in the box where all
  // stretches overlap, from the latest entry to the earliest exit. With half extent 1, a start at
  // x = -3 and heading +x, that axis gives 2 to 4, entered by the low face.
  float nearest = -kInfinity;
  float farthest = kInfinity;
  Entry entry{0.0f, -1, 0.0f};
  for (int i = 0; i < N; ++i) {
    // A ray parallel to these faces stays between them for its whole length or never does, and
    // dividing by its near-zero component would be meaningless.
    if (std::fabs(direction[i]) < kTiny) {
      if (std::fabs(origin[i]) > half[i]) return std::nullopt;
      continue;
    }
    float enter = (-half[i] - origin[i]) / direction[i];
    float leave = (half[i] - origin[i]) / direction[i];
    float sign = -1.0f;
    // Heading down the axis, the ray meets the high face first.
    if (enter > leave) {
      std::swap(enter, leave);
      sign = 1.0f;
    }
    // Strictly greater, so a ray that enters exactly at an edge reports the lower-numbered axis.
    if (enter > nearest) {
      nearest = enter;
      entry = {enter, i, sign};
    }
    farthest = std::min(farthest, leave);
    if (nearest > farthest) return std::nullopt;
  }
  // The axis is still -1 when every component of the direction was near zero. A negative entry
  // means the ray starts inside or has passed the box; a start right on a face it heads into gives
  // 0 and counts.
  if (entry.axis < 0 || nearest < 0.0f) return std::nullopt;
  return entry;
}

struct LocalHit {
  float distance;
  Vec3 normal;
};

// Solves the quadratic for the ray meeting the sphere and takes the near root; its leading term is
// left out, so the direction must be unit. From x = -3 towards a ball of radius 1 at the origin:
// along -3, outside 8, discriminant 1, distance 2.
std::optional<LocalHit> EnterSphere(const Vec3& origin, const Vec3& direction, const Vec3& centre, float radius) {
  const Vec3 offset = origin - centre;
  const float along = glm::dot(offset, direction);
  const float outside = glm::dot(offset, offset) - radius * radius;
  // Outside and heading away, so both roots lie behind the start.
  if (outside > 0.0f && along > 0.0f) return std::nullopt;
  const float discriminant = along * along - outside;
  if (discriminant < 0.0f) return std::nullopt;
  const float distance = -along - std::sqrt(discriminant);
  // From inside the sphere the near root is behind the start, so no entry is reported.
  if (distance < 0.0f) return std::nullopt;
  return LocalHit{distance, SafeNormal<3>(offset + direction * distance, -direction)};
}

// Drops the parts along the axis from offset and direction, which leaves a ray against a circle.
// The flattened direction is no longer unit, hence the extra factor a, but the distance is still
// measured along the original ray.
std::optional<LocalHit> EnterCylinderSide(const Vec3& origin, const Vec3& direction, const Vec3& start,
                                          const Vec3& end, float radius) {
  const Vec3 axis = end - start;
  const float length = glm::length(axis);
  // With both ends together there is no side; the end balls are the whole shape.
  if (length < kTiny) return std::nullopt;
  const Vec3 unit = axis / length;
  const Vec3 offset = origin - start;
  const Vec3 flatDirection = direction - glm::dot(direction, unit) * unit;
  const Vec3 flatOffset = offset - glm::dot(offset, unit) * unit;
  const float a = glm::dot(flatDirection, flatDirection);
  // A ray parallel to the axis can only come in through an end.
  if (a < kTiny) return std::nullopt;
  const float b = glm::dot(flatOffset, flatDirection);
  const float c = glm::dot(flatOffset, flatOffset) - radius * radius;
  const float discriminant = b * b - a * c;
  if (discriminant < 0.0f) return std::nullopt;
  const float distance = (-b - std::sqrt(discriminant)) / a;
  if (distance < 0.0f) return std::nullopt;
  // The quadratic describes an endless cylinder, so hits beyond either end are dropped and left to
  // the end balls.
  const float along = glm::dot(offset + direction * distance, unit);
  if (along < 0.0f || along > length) return std::nullopt;
  return LocalHit{distance, SafeNormal<3>(flatOffset + flatDirection * distance, -direction)};
}

void KeepNearer(std::optional<LocalHit>& best, const std::optional<LocalHit>& candidate) {
  if (candidate && (!best || candidate->distance < best->distance)) best = candidate;
}

// A capsule is the union of its side and its two end balls, so the first entry into it is
// the nearest first entry into any of the three.
std::optional<LocalHit> EnterCapsule(const Vec3& origin, const Vec3& direction, const Vec3& start, const Vec3& end,
                                     float radius) {
  std::optional<LocalHit> best = EnterSphere(origin, direction, start, radius);
  KeepNearer(best, EnterSphere(origin, direction, end, radius));
  KeepNearer(best, EnterCylinderSide(origin, direction, start, end, radius));
  return best;
}

// Projects the point onto the line and clamps to the ends; a segment without length answers with
// its start, which avoids a division by zero.
Vec3 ClosestOnSegment(const Vec3& point, const Vec3& start, const Vec3& end) {
  const Vec3 axis = end - start;
  const float lengthSquared = glm::dot(axis, axis);
  if (lengthSquared < kTiny) return start;
  return start + axis * std::clamp(glm::dot(point - start, axis) / lengthSquared, 0.0f, 1.0f);
}

// Finds parameters s and t in 0..1 for the nearest points of the two segments. It solves s for the
// endless lines, derives t from it, and when t falls off its segment, pins t to that end and
// solves s again.
float SegmentSegmentDistanceSquared(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
  const Vec3 d1 = q1 - p1;
  const Vec3 d2 = q2 - p2;
  const Vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kTiny) {
    // The first segment is a point (when both are, s and t stay 0).
    if (e > kTiny) t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denominator = a * e - b * b;
      // For parallel lines the denominator vanishes and any s serves as a start. Segments 0..1 and
      // 3..5 on one line give s = 0 and t = -1.5; t is pinned to 0, s becomes 1, and the squared
      // distance is 4.
      s = denominator > kTiny ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const Vec3 between = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(between, between);
}

// The transpose undoes the rotation only while the axes are unit and perpendicular.
Vec3 ToBox(const BoxShape& box, const Vec3& world) { return glm::transpose(box.axes) * (world - box.centre); }

// In the box's frame, clamping each coordinate gives the nearest point; a point inside is left
// where it is, up to rounding.
Vec3 ClosestOnBox(const BoxShape& box, const Vec3& point) {
  const Vec3 local = glm::clamp(ToBox(box, point), -box.halfSize, box.halfSize);
  return box.centre + box.axes * local;
}

// The distance from a point moving along a segment to a convex box is convex in the
// segment's parameter, so a golden-section search finds its least value.
float SegmentBoxDistanceSquared(const Vec3& start, const Vec3& end, const BoxShape& box) {
  const Vec3 a = ToBox(box, start);
  const Vec3 b = ToBox(box, end);
  const auto distanceAt = [&](float t) {
    const Vec3 point = a + (b - a) * t;
    const Vec3 outside = point - glm::clamp(point, -box.halfSize, box.halfSize);
    return glm::dot(outside, outside);
  };
  // The inverse golden ratio: its square equals one minus itself, so after each cut one of the two
  // old samples sits where the next step needs it and only one new distance is computed.
  constexpr float kGolden = 0.618034f;
  float low = 0.0f;
  float high = 1.0f;
  float left = high - kGolden * (high - low);
  float right = low + kGolden * (high - low);
  float leftValue = distanceAt(left);
  float rightValue = distanceAt(right);
  for (int step = 0; step < kSegmentSearchSteps; ++step) {
    // The lower sample shows which outer part cannot hold the least value. On a tie the least
    // value lies between the samples, so dropping the left part is still right.
    if (leftValue < rightValue) {
      high = right;
      right = left;
      rightValue = leftValue;
      left = high - kGolden * (high - low);
      leftValue = distanceAt(left);
    } else {
      low = left;
      left = right;
      leftValue = rightValue;
      right = low + kGolden * (high - low);
      rightValue = distanceAt(right);
    }
  }
  // The search only closes in on the ends without sampling them, so they are measured directly for
  // when the nearest point is an end.
  return std::min({leftValue, rightValue, distanceAt(0.0f), distanceAt(1.0f)});
}

// Separating axes of two oriented boxes: three face axes of each and nine edge crossings.
bool BoxesOverlap(const BoxShape& a, const BoxShape& b) {
  // Parallel edges make the crossings vanish; the margin keeps those axes from
  // separating boxes that touch.
  constexpr float kMargin = 1e-6f;
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Axis j of b seen in a's frame; the absolute values below measure how far a box reaches
      // along an axis.
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]) + kMargin;
    }
  const Vec3 world = b.centre - a.centre;
  const Vec3 t{glm::dot(world, a.axes[0]), glm::dot(world, a.axes[1]), glm::dot(world, a.axes[2])};
  const Vec3& ha = a.halfSize;
  const Vec3& hb = b.halfSize;
  for (int i = 0; i < 3; ++i) {
    const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    // Separated when the centres are further apart than both reaches together; touching counts as
    // overlap. Aligned cubes with half size 1 and centres 2.5 apart fail here, as 2.5 exceeds
    // about 2.
    if (std::fabs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + hb[j]) return false;
  }
  // The axis is a's edge i crossed with b's edge j, so those two edges add nothing to the reach.
  // It is not unit length, but both sides of the comparison scale alike.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

std::optional<SurfaceHit> CastBox(const BoxShape& box, const Vec3& origin, const Vec3& direction, float sweep) {
  const Vec3 localOrigin = ToBox(box, origin);
  // A direction is only rotated, not shifted, and stays unit, so distances found in the box's
  // frame hold in the world.
  const Vec3 localDirection = glm::transpose(box.axes) * direction;
  std::optional<LocalHit> best;
  if (sweep <= 0.0f) {
    if (auto entry = EnterBox<3>(localOrigin, localDirection, box.halfSize)) {
      Vec3 normal(0.0f);
      normal[entry->axis] = entry->sign;
      best = LocalHit{entry->distance, normal};
    }
  } else {
    const Vec3 outside = localOrigin - glm::clamp(localOrigin, -box.halfSize, box.halfSize);
    // The ball already overlaps the box. Beyond this test the start is not inside any of the
    // pieces below, so none of them can be entered from within.
    if (glm::dot(outside, outside) < sweep * sweep) return std::nullopt;
    // The box grown by the ball is the box grown along each axis in turn, joined by
    // capsules round its twelve edges (which hold the rounded corners).
    for (int i = 0; i < 3; ++i) {
      // Where the side faces of a grown box are not part of the rounded surface, another piece
      // covers them and is entered no later. For half size 1 and a ball of 0.5 starting at x = -4,
      // the entry is at -1.5, a distance of 2.5.
      Vec3 grown = box.halfSize;
      grown[i] += sweep;
      if (auto entry = EnterBox<3>(localOrigin, localDirection, grown)) {
        Vec3 normal(0.0f);
        normal[entry->axis] = entry->sign;
        KeepNearer(best, LocalHit{entry->distance, normal});
      }
    }
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3;
      const int k = (i + 2) % 3;
      // The two signs choose one of the four edges that run along axis i.
      for (const float sj : {-1.0f, 1.0f})
        for (const float sk : {-1.0f, 1.0f}) {
          Vec3 start(0.0f);
          start[j] = sj * box.halfSize[j];
          start[k] = sk * box.halfSize[k];
          Vec3 end = start;
          start[i] = -box.halfSize[i];
          end[i] = box.halfSize[i];
          KeepNearer(best, EnterCapsule(localOrigin, localDirection, start, end, sweep));
        }
    }
  }
  if (!best) return std::nullopt;
  const Vec3 normal = box.axes * best->normal;
  // The cast follows the ball's centre, so the contact lies one radius back against the outward
  // normal: -1.5 becomes -1 in the example above.
  return SurfaceHit{best->distance, origin + direction * best->distance - normal * sweep, normal};
}

std::optional<SurfaceHit> CastCapsule(const CapsuleShape& capsule, const Vec3& origin, const Vec3& direction,
                                      float sweep) {
  // A capsule grown by a ball is a thicker capsule, so the sweep becomes a plain ray cast.
  const float reach = capsule.radius + sweep;
  const Vec3 nearest = ClosestOnSegment(origin, capsule.start, capsule.end);
  const Vec3 offset = origin - nearest;
  // Needed because EnterCapsule tests its parts separately: a ray from the middle of one end ball
  // along the axis would otherwise report the other ball. With ends 10 apart and radius 1, that
  // would be a hit at 9.
  if (glm::dot(offset, offset) < reach * reach) return std::nullopt;
  auto entry = EnterCapsule(origin, direction, capsule.start, capsule.end, reach);
  if (!entry) return std::nullopt;
  return SurfaceHit{entry->distance, origin + direction * entry->distance - entry->normal * sweep, entry->normal};
}

Vec3 ClosestOnCapsule(const CapsuleShape& capsule, const Vec3& point) {
  const Vec3 core = ClosestOnSegment(point, capsule.start, capsule.end);
  const Vec3 offset = point - core;
  // Returning inner points here also keeps a zero offset away from normalize.
  if (glm::dot(offset, offset) <= capsule.radius * capsule.radius) return point;
  return core + glm::normalize(offset) * capsule.radius;
}

// ---- 2D ----

Vec2 ToBox(const BoxShape2D& box, const Vec2& world) {
  const Vec2 offset = world - box.centre;
  return {glm::dot(offset, box.axisX), glm::dot(offset, box.axisY)};
}

Vec2 FromBox(const BoxShape2D& box, const Vec2& local) { return box.centre + box.axisX * local.x + box.axisY * local.y; }

Vec2 ClosestOnBox(const BoxShape2D& box, const Vec2& point) {
  return FromBox(box, glm::clamp(ToBox(box, point), -box.halfSize, box.halfSize));
}

// Half the length of the box's shadow on a unit axis: a square of half size 1 turned by 45 degrees
// gives about 1.414.
float ProjectedRadius(const BoxShape2D& box, const Vec2& axis) {
  return box.halfSize.x * std::fabs(glm::dot(box.axisX, axis)) + box.halfSize.y * std::fabs(glm::dot(box.axisY, axis));
}

// On the plane the face directions of both boxes are the only axes to test; there are no edge
// crossings as in space.
bool BoxesOverlap(const BoxShape2D& a, const BoxShape2D& b) {
  const Vec2 between = b.centre - a.centre;
  for (const Vec2& axis : {a.axisX, a.axisY, b.axisX, b.axisY})
    if (std::fabs(glm::dot(between, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis)) return false;
  return true;
}

// A centre inside the box is its own nearest point, so the offset is about zero and the circle
// touches.
bool CircleTouchesBox(const CircleShape2D& circle, const BoxShape2D& box) {
  const Vec2 offset = circle.centre - ClosestOnBox(box, circle.centre);
  return glm::dot(offset, offset) <= circle.radius * circle.radius;
}

}  // namespace

// A box reaches its corners, so half sizes 1, 2, 2 give radius 3. A capsule reaches half its core
// plus its radius from the midpoint.
BoundingSphere Enclose(const Shape& shape) {
  return std::visit(Overloaded{
                        [](const BoxShape& box) { return BoundingSphere{box.centre, glm::length(box.halfSize)}; },
                        [](const CapsuleShape& capsule) {
                          return BoundingSphere{(capsule.start + capsule.end) * 0.5f,
                                                glm::length(capsule.end - capsule.start) * 0.5f + capsule.radius};
                        },
                    },
                    shape);
}

// The direction must already be unit: nothing below normalises it, and the distances depend on it.
std::optional<SurfaceHit> Cast(const Shape& shape, const Vec3& origin, const Vec3& unitDirection, float sweepRadius) {
  return std::visit(
      Overloaded{
          [&](const BoxShape& box) { return CastBox(box, origin, unitDirection, sweepRadius); },
          [&](const CapsuleShape& capsule) { return CastCapsule(capsule, origin, unitDirection, sweepRadius); },
      },
      shape);
}

bool Overlaps(const Shape& a, const Shape& b) {
  return std::visit(Overloaded{
                        [](const BoxShape& x, const BoxShape& y) { return BoxesOverlap(x, y); },
                        [](const BoxShape& box, const CapsuleShape& capsule) {
                          // A capsule is all points within its radius of the core segment, so
                          // comparing that segment's distance to the box is enough. Squares are
                          // compared to avoid a root.
                          return SegmentBoxDistanceSquared(capsule.start, capsule.end, box) <=
                                 capsule.radius * capsule.radius;
                        },
                        [](const CapsuleShape& capsule, const BoxShape& box) {
                          return SegmentBoxDistanceSquared(capsule.start, capsule.end, box) <=
                                 capsule.radius * capsule.radius;
                        },
                        [](const CapsuleShape& x, const CapsuleShape& y) {
                          const float reach = x.radius + y.radius;
                          return SegmentSegmentDistanceSquared(x.start, x.end, y.start, y.end) <= reach * reach;
                        },
                    },
                    a, b);
}

Vec3 ClosestPoint(const Shape& shape, const Vec3& point) {
  return std::visit(Overloaded{
                        [&](const BoxShape& box) { return ClosestOnBox(box, point); },
                        [&](const CapsuleShape& capsule) { return ClosestOnCapsule(capsule, point); },
                    },
                    shape);
}

BoundingCircle Enclose(const Shape2D& shape) {
  return std::visit(Overloaded{
                        [](const BoxShape2D& box) { return BoundingCircle{box.centre, glm::length(box.halfSize)}; },
                        [](const CircleShape2D& circle) { return BoundingCircle{circle.centre, circle.radius}; },
                    },
                    shape);
}

std::optional<SurfaceHit2D> Cast(const Shape2D& shape, const Vec2& origin, const Vec2& unitDirection) {
  // Has to come first, since the entry helpers below report nothing for a start inside.
  if (Contains(shape, origin)) return SurfaceHit2D{0.0f, origin, -unitDirection};
  return std::visit(
      Overloaded{
          [&](const BoxShape2D& box) -> std::optional<SurfaceHit2D> {
            const Vec2 localDirection{glm::dot(unitDirection, box.axisX), glm::dot(unitDirection, box.axisY)};
            auto entry = EnterBox<2>(ToBox(box, origin), localDirection, box.halfSize);
            if (!entry) return std::nullopt;
            // The entry's axis and sign name a face in the box's frame; the matching world axis
            // gives its outward normal.
            const Vec2 normal = (entry->axis == 0 ? box.axisX : box.axisY) * entry->sign;
            return SurfaceHit2D{entry->distance, origin + unitDirection * entry->distance, normal};
          },
          [&](const CircleShape2D& circle) -> std::optional<SurfaceHit2D> {
            // The circle is treated as the z = 0 slice of a sphere. Start and direction lie in
            // that plane, so the normal does too and dropping z loses nothing.
            auto entry = EnterSphere(Vec3(origin, 0.0f), Vec3(unitDirection, 0.0f), Vec3(circle.centre, 0.0f),
                                     circle.radius);
            if (!entry) return std::nullopt;
            return SurfaceHit2D{entry->distance, origin + unitDirection * entry->distance, Vec2(entry->normal)};
          },
      },
      shape);
}

// Points on the edge count as inside, and a point that is not a number is in no shape.
bool Contains(const Shape2D& shape, const Vec2& point) {
  return std::visit(Overloaded{
                        [&](const BoxShape2D& box) {
                          const Vec2 local = ToBox(box, point);
                          return std::fabs(local.x) <= box.halfSize.x && std::fabs(local.y) <= box.halfSize.y;
                        },
                        [&](const CircleShape2D& circle) {
                          const Vec2 offset = point - circle.centre;
                          return glm::dot(offset, offset) <= circle.radius * circle.radius;
                        },
                    },
                    shape);
}

bool Overlaps(const Shape2D& a, const Shape2D& b) {
  return std::visit(Overloaded{
                        [](const BoxShape2D& x, const BoxShape2D& y) { return BoxesOverlap(x, y); },
                        [](const BoxShape2D& box, const CircleShape2D& circle) { return CircleTouchesBox(circle, box); },
                        [](const CircleShape2D& circle, const BoxShape2D& box) { return CircleTouchesBox(circle, box); },
                        [](const CircleShape2D& x, const CircleShape2D& y) {
                          const Vec2 offset = x.centre - y.centre;
                          const float reach = x.radius + y.radius;
                          return glm::dot(offset, offset) <= reach * reach;
                        },
                    },
                    a, b);
}

}  // namespace engine
