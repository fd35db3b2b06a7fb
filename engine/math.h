#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Our world is Y up with the camera looking along +Z; Euler angles are degrees,
// applied roll (Z) first, then pitch (X), then yaw (Y).
Quat QuatFromEuler(const Vec3& degrees);
// Euler degrees of a rotation, each read back in [0, 360).
Vec3 EulerFromQuat(const Quat& rotation);
float WrapDegrees(float degrees);  // into [0, 360)

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

// A rotation that turns +Z towards the direction, keeping up as close to `up` as it can.
Quat LookRotation(const Vec3& direction, const Vec3& up = kUp);

}  // namespace engine
