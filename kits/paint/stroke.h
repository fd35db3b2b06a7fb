#pragma once

#include <cmath>

#include <glm/glm.hpp>

#include "engine/math.h"
#include "engine/mesh.h"

namespace paint {

// Painting geometry is worked out in doubles: world positions of tens of units against
// texel steps of thousandths would lose the brush's edge in floats.
using DVec3 = glm::dvec3;

// A closed range of a line's parameter; empty when low is above high.
struct Interval {
  double low = 1.0;
  double high = 0.0;
  bool Empty() const { return low > high; }
};

// The ball a brush carries from one frame's position to the next: every point within the
// radius of the segment between them (a single stamp when they are the same point).
// Positions are world positions.
class Stroke {
 public:
  Stroke(const engine::Vec3& from, const engine::Vec3& to, float radius);

  const DVec3& From() const { return from_; }
  // The segment's other end, as an offset from its start.
  const DVec3& Span() const { return span_; }
  bool IsStamp() const { return length_ <= 1e-12; }
  double Radius() const { return radius_; }
  engine::Bounds Box() const;

  // The part of the line start + x * step (start relative to From()) inside the stroke.
  Interval LineInside(const DVec3& start, const DVec3& step) const;
  // Squared distance from a point (relative to From()) to the segment.
  float DistanceSquared(const engine::Vec3& point) const;

 private:
  Interval InsideBall(const DVec3& start, const DVec3& step, const DVec3& centre) const;
  Interval InsideShaft(const DVec3& start, const DVec3& step) const;

  DVec3 from_;
  DVec3 span_;
  double length_;
  DVec3 direction_;  // unit; zero for a stamp
  double radius_;
  engine::Vec3 spanF_;
  float lengthSquaredF_;
};

// The rows of a texel grid, row y running along start + y * down + x * along (start
// relative to the stroke's start): the part of each row inside the stroke. Set up once for
// a grid; for a single stamp a row then costs a handful of operations.
class RowCutter {
 public:
  RowCutter(const Stroke& stroke, const DVec3& start, const DVec3& along, const DVec3& down);
  Interval Row(double y) const {
    if (!stamp_) return stroke_.LineInside(start_ + y * down_, along_);
    const double b = b0_ + y * b1_;
    const double discriminant = b * b - a_ * (c0_ + y * (c1_ + y * c2_));
    if (discriminant < 0.0) return {};
    const double root = std::sqrt(discriminant);
    return {(-b - root) * inverseA_, (-b + root) * inverseA_};
  }

 private:
  const Stroke& stroke_;
  DVec3 start_, along_, down_;
  bool stamp_;
  // For a stamp: row y is inside where a x^2 + 2 b(y) x + c(y) <= 0.
  double a_, inverseA_, b0_, b1_, c0_, c1_, c2_;
};

}  // namespace paint
