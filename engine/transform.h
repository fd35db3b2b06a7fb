#pragma once

#include <string_view>

#include "engine/math.h"

namespace engine {

class SceneObject;
class World;

// The pose of a scene object relative to its parent. The hierarchy itself (parent,
// ordered children) lives on the scene object; this class does the geometry.
class Transform {
 public:
  Transform(SceneObject& owner, World& world) : owner_(owner), world_(world) {}

  SceneObject& Object() const { return owner_; }
  Transform* Parent() const;

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& position);
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& rotation);
  Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& scale);

  Vec3 Position() const;
  void SetPosition(const Vec3& position);
  Quat Rotation() const;
  void SetRotation(const Quat& rotation);
  Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  // The product of the scales up the chain, ignoring any skew a rotated parent adds.
  Vec3 LossyScale() const;

  Mat4 LocalMatrix() const;
  const Mat4& LocalToWorld() const;
  const Mat4& WorldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Up() const { return Rotation() * kUp; }
  Vec3 Right() const { return Rotation() * kRight; }

  void Translate(const Vec3& delta) { SetLocalPosition(localPosition_ + delta); }
  void LookAt(const Vec3& worldPoint, const Vec3& up = kUp);

  // Hierarchy shortcuts, answered by the owning object.
  int ChildCount() const;
  Transform* Child(int index) const;
  Transform* Find(std::string_view nameOrPath) const;
  void SetParent(Transform* parent, bool keepWorldPose = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);

  // Internal to the engine: the object moved to another parent.
  void ParentChanged() { MarkMoved(); }

 private:
  // The world pose is kept until something up the chain moves. A dirty transform has
  // only dirty ones below it, so marking stops at the first one already marked.
  void MarkMoved();
  void MarkSubtreeDirty();

  // What a move touches first sits together; the kept world pose comes after.
  SceneObject& owner_;
  World& world_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  mutable bool worldDirty_ = true;
  mutable bool inverseDirty_ = true;
  mutable bool rotationDirty_ = true;
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Mat4 toWorld_{1.0f};
  mutable Mat4 worldInverse_{1.0f};
};

}  // namespace engine
