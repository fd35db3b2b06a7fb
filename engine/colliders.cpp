/*
 * Turns colliders, described in their object's local space, into world-space shapes for the
 * physics queries. Setters refuse non-finite values, store the rest and tell the world that a pose
 * changed, so that shapes read earlier can be known to be out of date. Each WorldShape call starts
 * from the transform afresh: it takes a placement, puts the centre through the full matrix, and
 * applies rotation and scale to the sizes separately. Joining and leaving register the collider
 * with the physics module of its own world.
 */
#include "engine/colliders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/debug_log.h"
#include "engine/physics.h"
#include "engine/rigid_body.h"
#include "engine/world.h"

namespace engine {

namespace {

// The object's placement as colliders read it: rotation without scale, and the scale
// along each local axis (so a parent's scale reaches its children's colliders).
struct Placement {
  Mat4 matrix;
  glm::mat3 rotation;
  Vec3 scale;
};

Placement PlacementOf(const Transform& transform) {
  const Mat4 matrix = transform.LocalToWorld();
  // The scale is the length of each matrix column, so it is never negative: a local scale of -2 on
  // an unrotated object reads as 2, and mirroring reaches the centre but not the sizes.
  return {matrix, glm::mat3_cast(transform.Rotation()),
          Vec3(glm::length(Vec3(matrix[0])), glm::length(Vec3(matrix[1])), glm::length(Vec3(matrix[2])))};
}

Vec3 PlacePoint(const Placement& placement, const Vec3& local) { return Vec3(placement.matrix * Vec4(local, 1.0f)); }

bool Finite(float value) { return std::isfinite(value); }
bool Finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Colliders keep their last good value when handed a non-finite one, and say so.
template <class T>
void SetChecked(T& field, const T& value, const Component& owner, const char* what) {
  if (!Finite(value)) {
    DebugLog::Error(owner.TypeName() + " on '" + owner.Object().Path() + "': ignored a non-finite " + what);
    return;
  }
  field = value;
  // Skipped for a refused value, since the shape is then unchanged.
  owner.GetWorld().NotePoseChange();
}

Physics& PhysicsOf(const Component& component) { return component.GetWorld().Module<Physics>(); }

// The flat colliders turn only about Z: their X axis is the object's X axis seen on the plane.
BoxShape2D FlatFrame(const Placement& placement, const Vec2& offset, const Vec2& halfSize) {
  // Tilting out of the plane shortens the seen axis but not the box: turned 60 degrees about Y, X
  // is seen as (0.5, 0) and normalised back to (1, 0). Seen end-on it has no direction, so world X
  // stands in and the division by almost zero is avoided.
  const Vec2 seen(placement.rotation[0]);
  const float length = glm::length(seen);
  const Vec2 axisX = length > 1e-6f ? seen / length : Vec2(1.0f, 0.0f);
  return BoxShape2D{Vec2(PlacePoint(placement, Vec3(offset, 0.0f))), axisX, Vec2(-axisX.y, axisX.x), halfSize};
}

}  // namespace

// Shifting a 32-bit value by 32 or more, or by a negative amount, is undefined, so such layers get
// an empty mask and match no query.
LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0}; }

bool ColliderBase::InLayers(LayerMask mask) const { return (LayerBit(Object().Layer()) & mask) != 0; }

RigidBody* Collider::AttachedRigidBody() const {
  RigidBody* body = Object().GetComponentInParent<RigidBody>();
  // Only the body the lookup returns is considered: if it is inactive the collider counts as
  // having none, and no further search is made.
  return body && body->IsActiveAndEnabled() ? body : nullptr;
}

void Collider::Join() { PhysicsOf(*this).Add(*this); }
void Collider::Leave() { PhysicsOf(*this).Remove(*this); }
void Collider2D::Join() { PhysicsOf(*this).Add(*this); }
void Collider2D::Leave() { PhysicsOf(*this).Remove(*this); }

void BoxCollider::SetCentre(const Vec3& centre) { SetChecked(centre_, centre, *this, "centre"); }
void BoxCollider::SetSize(const Vec3& size) { SetChecked(size_, size, *this, "size"); }

Shape BoxCollider::WorldShape() const {
  const Placement placement = PlacementOf(GetTransform());
  // A negative size means the same box as a positive one: size (2, -4, 6) at scale (1, 2, 1) gives
  // half sizes (1, 4, 3).
  return BoxShape{PlacePoint(placement, centre_), placement.rotation, glm::abs(size_) * 0.5f * placement.scale};
}

void SphereCollider::SetCentre(const Vec3& centre) { SetChecked(centre_, centre, *this, "centre"); }
void SphereCollider::SetRadius(float radius) { SetChecked(radius_, radius, *this, "radius"); }

Shape SphereCollider::WorldShape() const {
  const Placement placement = PlacementOf(GetTransform());
  const Vec3 centre = PlacePoint(placement, centre_);
  // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 3, 2) becomes
  // 1.5. The result is a capsule whose two ends coincide.
  const float scale = std::max({placement.scale.x, placement.scale.y, placement.scale.z});
  return CapsuleShape{centre, centre, std::fabs(radius_) * scale};
}

void CapsuleCollider::SetCentre(const Vec3& centre) { SetChecked(centre_, centre, *this, "centre"); }
void CapsuleCollider::SetRadius(float radius) { SetChecked(radius_, radius, *this, "radius"); }
void CapsuleCollider::SetHeight(float height) { SetChecked(height_, height, *this, "height"); }

void CapsuleCollider::SetAxis(CapsuleAxis axis) {
  axis_ = axis;
  GetWorld().NotePoseChange();
}

Shape CapsuleCollider::WorldShape() const {
  const Placement placement = PlacementOf(GetTransform());
  const int along = static_cast<int>(axis_);
  // The two axes across the capsule, wrapping round: along 1 these are 2 and 0. The larger scale
  // sets the radius, which keeps the cross-section round.
  const float radial = std::max(placement.scale[(along + 1) % 3], placement.scale[(along + 2) % 3]);
  const float radius = std::fabs(radius_) * radial;
  // The height includes both round ends. At scale 1, height 2 and radius 0.5 leave a half core of
  // 0.5; height 0.5 would give -0.25, which is held at 0 and makes a sphere.
  const float halfCore = std::max(0.0f, std::fabs(height_) * placement.scale[along] * 0.5f - radius);
  const Vec3 centre = PlacePoint(placement, centre_);
  const Vec3 axis = placement.rotation[along];
  return CapsuleShape{centre - axis * halfCore, centre + axis * halfCore, radius};
}

void BoxCollider2D::SetOffset(const Vec2& offset) { SetChecked(offset_, offset, *this, "offset"); }
void BoxCollider2D::SetSize(const Vec2& size) { SetChecked(size_, size, *this, "size"); }

Shape2D BoxCollider2D::WorldShape() const {
  const Placement placement = PlacementOf(GetTransform());
  // Scale along Z is dropped, as the shape lies in the XY plane.
  return FlatFrame(placement, offset_, glm::abs(size_) * 0.5f * Vec2(placement.scale));
}

void CircleCollider2D::SetOffset(const Vec2& offset) { SetChecked(offset_, offset, *this, "offset"); }
void CircleCollider2D::SetRadius(float radius) { SetChecked(radius_, radius, *this, "radius"); }

Shape2D CircleCollider2D::WorldShape() const {
  const Placement placement = PlacementOf(GetTransform());
  const Vec2 centre(PlacePoint(placement, Vec3(offset_, 0.0f)));
  // Uneven scale keeps the circle round by using the larger of X and Y: radius 1 at scale (2, 3)
  // becomes 3.
  return CircleShape2D{centre, std::fabs(radius_) * std::max(placement.scale.x, placement.scale.y)};
}

}  // namespace engine
