/*
 * Cuts straight lines against a ball swept along a segment, by solving one quadratic for each
 * round end and one for the cylinder between them. LineInside joins those pieces for any line,
 * while RowCutter prepares the coefficients for a single ball so that a grid of rows can share
 * them. Points are relative to the segment's start, which puts the first ball's centre at zero;
 * only Box works in world positions.
 */
#include "kits/paint/stroke.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace paint {

namespace {

constexpr double kTiny = 1e-12;
constexpr double kEverywhere = std::numeric_limits<double>::infinity();

// Where a x^2 + 2 b x + c <= 0, for a > 0.
Interval QuadraticBelowZero(double a, double b, double c) {
  // With b standing for half the linear term, the usual 4 and 2 drop out. A ball of radius 5 and a
  // line passing 3 from its centre in unit steps give a = 1, b = 0, c = 9 - 25 = -16, so the range
  // is -4 to 4.
  const double discriminant = b * b - a * c;
  if (discriminant < 0.0) return {};
  const double root = std::sqrt(discriminant);
  return {(-b - root) / a, (-b + root) / a};
}

Interval Intersect(Interval a, Interval b) { return {std::max(a.low, b.low), std::min(a.high, b.high)}; }

}  // namespace

Stroke::Stroke(const engine::Vec3& from, const engine::Vec3& to, float radius)
    : from_(from), span_(DVec3(to) - DVec3(from)), length_(glm::length(span_)), radius_(radius) {
  // A stamp has no direction to normalise, and dividing by its length would fill the vector with
  // NaN.
  direction_ = length_ > kTiny ? span_ / length_ : DVec3(0.0);
  spanF_ = engine::Vec3(span_);
  lengthSquaredF_ = glm::dot(spanF_, spanF_);
}

engine::Bounds Stroke::Box() const {
  const DVec3 to = from_ + span_;
  const DVec3 reach(radius_);
  return {engine::Vec3(glm::min(from_, to) - reach), engine::Vec3(glm::max(from_, to) + reach)};
}

Interval Stroke::InsideBall(const DVec3& start, const DVec3& step, const DVec3& centre) const {
  const DVec3 offset = start - centre;
  return QuadraticBelowZero(glm::dot(step, step), glm::dot(step, offset), glm::dot(offset, offset) - radius_ * radius_);
}

// The cylinder around the segment, cut off at its two ends.
Interval Stroke::InsideShaft(const DVec3& start, const DVec3& step) const {
  const double along = glm::dot(start, direction_);
  const double stepAlong = glm::dot(step, direction_);
  const DVec3 across = start - along * direction_;
  const DVec3 stepAcross = step - stepAlong * direction_;
  const double a = glm::dot(stepAcross, stepAcross);
  const double c = glm::dot(across, across) - radius_ * radius_;
  Interval tube;
  // A line parallel to the axis keeps its distance from it, so it is inside for its whole length
  // or not at all; the quadratic would divide by almost zero.
  if (a > kTiny) tube = QuadraticBelowZero(a, glm::dot(stepAcross, across), c);
  else if (c <= 0.0) tube = {-kEverywhere, kEverywhere};
  Interval slab;
  if (std::fabs(stepAlong) > kTiny) {
    const double enter = -along / stepAlong;
    const double leave = (length_ - along) / stepAlong;
    slab = {std::min(enter, leave), std::max(enter, leave)};
  } else if (along >= 0.0 && along <= length_) {
    slab = {-kEverywhere, kEverywhere};
  }
  return Intersect(tube, slab);
}

RowCutter::RowCutter(const Stroke& stroke, const DVec3& start, const DVec3& along, const DVec3& down)
    : stroke_(stroke), start_(start), along_(along), down_(down), stamp_(stroke.IsStamp()) {
  // Putting start + y * down into the ball's quadratic leaves b linear in y and c quadratic in y.
  // Only c1_ carries a factor of 2, because b is already halved.
  a_ = glm::dot(along, along);
  inverseA_ = 1.0 / a_;
  b0_ = glm::dot(along, start);
  b1_ = glm::dot(along, down);
  c0_ = glm::dot(start, start) - stroke.Radius() * stroke.Radius();
  c1_ = 2.0 * glm::dot(start, down);
  c2_ = glm::dot(down, down);
}

Interval Stroke::LineInside(const DVec3& start, const DVec3& step) const {
  // The stroke is convex, so its three pieces together cut one interval out of the line.
  Interval whole = InsideBall(start, step, DVec3(0.0));
  if (length_ <= kTiny) return whole;
  for (const Interval& piece : {InsideBall(start, step, span_), InsideShaft(start, step)}) {
    // An empty piece still holds numbers, 1 and 0 by default, and joining them to a piece from 5
    // to 7 would stretch it to 0 or 1.
    if (piece.Empty()) continue;
    whole = whole.Empty() ? piece : Interval{std::min(whole.low, piece.low), std::max(whole.high, piece.high)};
  }
  return whole;
}

float Stroke::DistanceSquared(const engine::Vec3& point) const {
  // Clamping makes points beyond an end measure to that end: 12 along a segment of length 10 gives
  // t = 1.
  const float t = lengthSquaredF_ > 0.0f ? std::clamp(glm::dot(point, spanF_) / lengthSquaredF_, 0.0f, 1.0f) : 0.0f;
  const engine::Vec3 offset = point - t * spanF_;
  return glm::dot(offset, offset);
}

}  // namespace paint
