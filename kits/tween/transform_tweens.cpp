/*
 * Builds tweens for a transform's position, rotation and scale. The public functions only choose a
 * getter and setter pair, local or world, and pass it to one of three helpers: whole vector,
 * single axis or rotation. Each helper wraps the pair in lambdas for MakeValueTween, and the
 * resulting tween reads its start through the getter when it first runs and writes through the
 * setter.
 */
#include "kits/tween/transform_tweens.h"

#include "kits/tween/value_tweens.h"

namespace tween {

namespace {

using Vec3Getter = engine::Vec3 (engine::Transform::*)() const;
using Vec3Setter = void (engine::Transform::*)(const engine::Vec3&);

// The lambdas outlive this call and hold a bare pointer to the transform. They depend on the tween
// being bound to the transform's object, as Motion checks that binding before it starts, poses or
// rewinds.
Tween& VectorTween(engine::Transform& transform, Vec3Getter get, Vec3Setter set, engine::Vec3 to, float duration) {
  engine::Transform* t = &transform;
  return MakeValueTween<engine::Vec3>(
      transform, [t, get] { return (t->*get)(); }, [t, set](const engine::Vec3& v) { (t->*set)(v); }, to, duration);
}

// One component of a vector property, leaving the other two as they are at each write.
Tween& AxisTween(engine::Transform& transform, Vec3Getter get, Vec3Setter set, Axis axis, float to,
                 float duration) {
  engine::Transform* t = &transform;
  // Relies on the order of Axis: X, Y and Z become component indices 0, 1 and 2.
  const auto index = static_cast<int>(axis);
  return MakeValueTween<float>(
      transform, [t, get, index] { return (t->*get)()[index]; },
      [t, get, set, index](const float& value) {
        // Read afresh at each write, so an X tween and a Y tween can run on the same position
        // without undoing each other.
        engine::Vec3 vector = (t->*get)();
        vector[index] = value;
        (t->*set)(vector);
      },
      to, duration);
}

using QuatGetter = engine::Quat (engine::Transform::*)() const;
using QuatSetter = void (engine::Transform::*)(const engine::Quat&);

// The angles become a quaternion once, up front, so whole turns are lost: 360 degrees about an
// axis is the same orientation as 0, and 270 is reached by going 90 the other way.
Tween& RotationTween(engine::Transform& transform, QuatGetter get, QuatSetter set, engine::Vec3 eulerDegrees,
                     float duration) {
  engine::Transform* t = &transform;
  return MakeValueTween<engine::Quat>(
      transform, [t, get] { return (t->*get)(); }, [t, set](const engine::Quat& q) { (t->*set)(q); },
      engine::QuatFromEuler(eulerDegrees), duration);
}

}  // namespace

Tween& MoveLocal(engine::Transform& transform, engine::Vec3 to, float duration) {
  return VectorTween(transform, &engine::Transform::LocalPosition, &engine::Transform::SetLocalPosition, to, duration);
}

Tween& MoveLocal(engine::Transform& transform, Axis axis, float to, float duration) {
  return AxisTween(transform, &engine::Transform::LocalPosition, &engine::Transform::SetLocalPosition, axis, to,
                   duration);
}

// The goal is a fixed world point, copied now; it doesn't follow anything that moves later.
Tween& Move(engine::Transform& transform, engine::Vec3 to, float duration) {
  return VectorTween(transform, &engine::Transform::Position, &engine::Transform::SetPosition, to, duration);
}

Tween& Move(engine::Transform& transform, Axis axis, float to, float duration) {
  return AxisTween(transform, &engine::Transform::Position, &engine::Transform::SetPosition, axis, to, duration);
}

Tween& TurnLocal(engine::Transform& transform, engine::Vec3 eulerDegrees, float duration) {
  return RotationTween(transform, &engine::Transform::LocalRotation, &engine::Transform::SetLocalRotation,
                       eulerDegrees, duration);
}

Tween& Turn(engine::Transform& transform, engine::Vec3 eulerDegrees, float duration) {
  return RotationTween(transform, &engine::Transform::Rotation, &engine::Transform::SetRotation, eulerDegrees,
                       duration);
}

Tween& Scale(engine::Transform& transform, engine::Vec3 to, float duration) {
  return VectorTween(transform, &engine::Transform::LocalScale, &engine::Transform::SetLocalScale, to, duration);
}

// Goes through the vector overload, so components that differ at the start each travel from their
// own value to the shared one.
Tween& Scale(engine::Transform& transform, float uniform, float duration) {
  return Scale(transform, engine::Vec3(uniform), duration);
}

}  // namespace tween
