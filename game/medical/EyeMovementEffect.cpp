#include "game/medical/EyeMovementEffect.h"

#include <algorithm>

namespace {

// Angles come back in 0..360; a turn up or left reads just under 360, so the limits are
// applied on -180..180, where it reads as the small negative turn it is.
float Signed(float degrees) { return degrees >= 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

void EyeMovementEffect::Step() {
  if (!isActive) return;
  engine::Transform& eye = GetTransform();
  eye.LookAt(target->transform.Position());
  if (!isMovementRestricted) return;
  const engine::Vec3 angles = eye.LocalEulerAngles();
  const float x = std::clamp(Signed(angles.x), minimumX, maximumX);
  const float y = std::clamp(Signed(angles.y), minimumY, maximumY);
  eye.SetLocalEulerAngles({x, y, 2.3f});
}
