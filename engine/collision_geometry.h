#pragma once

#include <optional>
#include <variant>

#include "engine/math.h"

namespace engine {

// A half-line. Only the heading of the direction matters; a zero or non-finite direction
// points nowhere, so a query along it meets nothing.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{kForward};
};

// The world-space shapes colliders answer with. Boxes may be flat (a quad with zero depth);
// a capsule whose ends meet is a sphere.
struct BoxShape {
  Vec3 centre{0.0f};
  glm::mat3 axes{1.0f};  // unit columns
  Vec3 halfSize{0.0f};
};

struct CapsuleShape {
  Vec3 start{0.0f};
  Vec3 end{0.0f};
  float radius = 0.0f;
};

using Shape = std::variant<BoxShape, CapsuleShape>;

struct BoundingSphere {
  Vec3 centre{0.0f};
  float radius = 0.0f;
};

struct SurfaceHit {
  float distance = 0.0f;
  Vec3 point{0.0f};   // on the shape's surface
  Vec3 normal{0.0f};  // the shape's outward normal there
};

BoundingSphere Enclose(const Shape& shape);

// Where a ball of `sweepRadius` moving from `origin` along `unitDirection` first touches
// the shape; a radius of 0 is a plain ray. A cast that starts inside the shape (or, for a
// ball, overlapping it) does not hit it, so a camera or a tool inside a big trigger still
// sees what lies beyond.
std::optional<SurfaceHit> Cast(const Shape& shape, const Vec3& origin, const Vec3& unitDirection, float sweepRadius);

bool Overlaps(const Shape& a, const Shape& b);
// The point of the shape nearest to `point` (the point itself when it is inside).
Vec3 ClosestPoint(const Shape& shape, const Vec3& point);

// Shapes on the XY plane, for the 2D colliders.
struct BoxShape2D {
  Vec2 centre{0.0f};
  Vec2 axisX{1.0f, 0.0f};  // unit
  Vec2 axisY{0.0f, 1.0f};  // unit, perpendicular to axisX
  Vec2 halfSize{0.0f};
};

struct CircleShape2D {
  Vec2 centre{0.0f};
  float radius = 0.0f;
};

using Shape2D = std::variant<BoxShape2D, CircleShape2D>;

struct BoundingCircle {
  Vec2 centre{0.0f};
  float radius = 0.0f;
};

struct SurfaceHit2D {
  float distance = 0.0f;
  Vec2 point{0.0f};
  Vec2 normal{0.0f};
};

BoundingCircle Enclose(const Shape2D& shape);

// Unlike 3D rays, a 2D ray that starts inside a shape touches it at distance 0, with the
// normal facing back along the ray: flat scenes pick what lies under a point this way.
std::optional<SurfaceHit2D> Cast(const Shape2D& shape, const Vec2& origin, const Vec2& unitDirection);

bool Contains(const Shape2D& shape, const Vec2& point);
bool Overlaps(const Shape2D& a, const Shape2D& b);

}  // namespace engine
