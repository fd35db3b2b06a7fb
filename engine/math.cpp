#include "engine/math.h"

#include <cmath>

namespace engine {

float WrapDegrees(float degrees) {
  if (!std::isfinite(degrees)) return 0.0f;
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a tiny negative number can round up to exactly 360.
  if (wrapped >= 360.0f) wrapped = 0.0f;
  return wrapped;
}

Quat QuatFromEuler(const Vec3& degrees) {
  const Quat yaw = glm::angleAxis(glm::radians(degrees.y), kUp);
  const Quat pitch = glm::angleAxis(glm::radians(degrees.x), kRight);
  const Quat roll = glm::angleAxis(glm::radians(degrees.z), kForward);
  return glm::normalize(yaw * pitch * roll);
}

Vec3 EulerFromQuat(const Quat& q) {
  // Inverse of yaw * pitch * roll: read the rotation matrix entries.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; element (row r, col c) is m[c][r].
  const float sinPitch = -m[2][1];
  float pitch, yaw, roll;
  if (std::fabs(sinPitch) > 0.99999f) {
    // Looking straight up or down: yaw and roll turn about the same axis, keep roll 0.
    pitch = std::copysign(glm::half_pi<float>(), sinPitch);
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  } else {
    pitch = std::asin(sinPitch);
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  }
  return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)), WrapDegrees(glm::degrees(roll))};
}

Quat LookRotation(const Vec3& direction, const Vec3& up) {
  const float length = glm::length(direction);
  if (!(length > 1e-6f) || !std::isfinite(length)) return Quat(1, 0, 0, 0);
  const Vec3 forward = direction / length;
  Vec3 right = glm::cross(up, forward);
  if (glm::length(right) < 1e-6f) right = glm::cross(Vec3(0, 0, -1), forward);
  if (glm::length(right) < 1e-6f) right = kRight;
  right = glm::normalize(right);
  const Vec3 trueUp = glm::cross(forward, right);
  glm::mat3 basis(right, trueUp, forward);
  return glm::normalize(glm::quat_cast(basis));
}

}  // namespace engine
