#pragma once

#include "engine/math.h"
#include "engine/transform.h"
#include "kits/tween/tween.h"

namespace tween {

enum class Axis { X, Y, Z };

// Positions are local (in the parent's units) or world; rotations are Euler degrees,
// local or world, and turn the short way round; scales are local. The tween is bound to
// the transform's object.
Tween& MoveLocal(engine::Transform& transform, engine::Vec3 to, float duration);
Tween& MoveLocal(engine::Transform& transform, Axis axis, float to, float duration);
Tween& Move(engine::Transform& transform, engine::Vec3 to, float duration);
Tween& Move(engine::Transform& transform, Axis axis, float to, float duration);
Tween& TurnLocal(engine::Transform& transform, engine::Vec3 eulerDegrees, float duration);
Tween& Turn(engine::Transform& transform, engine::Vec3 eulerDegrees, float duration);
Tween& Scale(engine::Transform& transform, engine::Vec3 to, float duration);
Tween& Scale(engine::Transform& transform, float uniform, float duration);

}  // namespace tween
