/*
 * Holds an object's pose relative to its parent and works out world values when they are asked
 * for. The local setters end in MarkMoved, which flags the cached matrix, inverse and rotation of
 * the object and its descendants. The world getters then rebuild a flagged cache from the
 * parent's, climbing until they meet a valid one. World setters convert into the parent's space
 * and go through the local setters, so their checks apply too. Hierarchy calls are passed on to
 * the owning SceneObject.
 */
#include "engine/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/debug_log.h"
#include "engine/scene_object.h"
#include "engine/world.h"

namespace engine {

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Transform* Transform::Parent() const {
  SceneObject* parent = owner_.Parent();
  return parent ? &parent->transform : nullptr;
}

void Transform::SetLocalPosition(const Vec3& position) {
  if (!Finite(position)) {
    DebugLog::Error("Transform: ignored a non-finite position for '" + owner_.Name() + "'");
    return;
  }
  localPosition_ = position;
  MarkMoved();
}

void Transform::SetLocalRotation(const Quat& rotation) {
  const float length = glm::length(rotation);
  // A length near zero has no direction to keep, and dividing by it below would give huge or
  // non-finite parts.
  if (!std::isfinite(length) || length < 1e-6f) {
    DebugLog::Error("Transform: ignored an invalid rotation for '" + owner_.Name() + "'");
    return;
  }
  // Stored at unit length, as the conversion to a matrix and the products in Rotation expect.
  localRotation_ = rotation / length;
  MarkMoved();
}

void Transform::SetLocalScale(const Vec3& scale) {
  if (!Finite(scale)) {
    DebugLog::Error("Transform: ignored a non-finite scale for '" + owner_.Name() + "'");
    return;
  }
  localScale_ = scale;
  MarkMoved();
}

void Transform::MarkMoved() {
  // The world is told once per change, outside the recursion, and even when the caches are already
  // flagged.
  world_.NotePoseChange();
  MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
  // Filling a child's cache fills its parent's first, so when both flags are set here nothing
  // below holds a valid value and the walk can stop. Both are needed: reading LocalToWorld clears
  // one and reading Rotation the other.
  if (worldDirty_ && rotationDirty_) return;
  worldDirty_ = inverseDirty_ = rotationDirty_ = true;
  for (const auto& child : owner_.Children()) child->transform.MarkSubtreeDirty();
}

Mat4 Transform::LocalMatrix() const {
  // Built so that a point is scaled first, then rotated, then moved: with scale 2 and position (5,
  // 0, 0), unrotated, (1, 0, 0) lands on (7, 0, 0).
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

const Mat4& Transform::LocalToWorld() const {
  if (worldDirty_) {
    const Transform* parent = Parent();
    toWorld_ = parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
    worldDirty_ = false;
  }
  return toWorld_;
}

const Mat4& Transform::WorldToLocal() const {
  if (inverseDirty_) {
    worldInverse_ = glm::inverse(LocalToWorld());
    inverseDirty_ = false;
  }
  return worldInverse_;
}

Vec3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& position) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const {
  if (rotationDirty_) {
    const Transform* parent = Parent();
    // Multiplied from quaternions rather than taken from the matrix, so scale does not enter into
    // it.
    worldRotation_ = parent ? parent->Rotation() * localRotation_ : localRotation_;
    rotationDirty_ = false;
  }
  return worldRotation_;
}

void Transform::SetRotation(const Quat& rotation) {
  const Transform* parent = Parent();
  // Removes the parent's turn first: under a parent at 30 degrees about Z, asking for 90 about Z
  // stores 60.
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

// A product per axis that ignores rotation, so under a rotated child with an unevenly scaled
// parent it only approximates the real stretch.
Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 1.0f)); }

// Only rotates: position and scale have no effect, and the length is kept.
Vec3 Transform::TransformDirection(const Vec3& local) const { return Rotation() * local; }

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
  SetRotation(LookRotation(worldPoint - Position(), up));
}

int Transform::ChildCount() const { return owner_.ChildCount(); }

Transform* Transform::Child(int index) const {
  SceneObject* child = owner_.Child(index);
  return child ? &child->transform : nullptr;
}

Transform* Transform::Find(std::string_view nameOrPath) const {
  SceneObject* found = owner_.FindChild(nameOrPath);
  return found ? &found->transform : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  owner_.SetParent(parent ? &parent->Object() : nullptr, keepWorldPose);
}

int Transform::SiblingIndex() const { return owner_.SiblingIndex(); }

void Transform::SetSiblingIndex(int index) { owner_.SetSiblingIndex(index); }

}  // namespace engine
