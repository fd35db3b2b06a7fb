/*
 * Clamps the object's local position axis by axis, and writes it back only when that changed
 * something.
 */
#include "kits/touch/local_position_constraint.h"

#include <algorithm>

namespace touch {

namespace {

float Keep(float value, const LocalPositionConstraint::Range& range) {
  if (!range.limited) return value;
  // std::clamp needs its low end first, so 5 to -5 becomes -5 to 5.
  return std::clamp(value, std::min(range.min, range.max), std::max(range.min, range.max));
}

}  // namespace

void LocalPositionConstraint::LateStep() {
  engine::Transform& transform = GetTransform();
  const engine::Vec3 at = transform.LocalPosition();
  const engine::Vec3 kept{Keep(at.x, x), Keep(at.y, y), Keep(at.z, z)};
  if (kept != at) transform.SetLocalPosition(kept);
}

}  // namespace touch
