#pragma once

#include "engine/math.h"

// The box a dragged tool is kept in. The unprojected touch point is held to it axis by
// axis and written as the tool's local position, so the box is in the numbers of that
// local position.
struct RestrictionMovement {
  float minX = 0.0f, maxX = 0.0f;
  float minY = 0.0f, maxY = 0.0f;
  float minZ = 0.0f, maxZ = 0.0f;

  engine::Vec3 Clamp(engine::Vec3 point) const {
    return {Keep(point.x, minX, maxX), Keep(point.y, minY, maxY), Keep(point.z, minZ, maxZ)};
  }

 private:
  // A box set up the wrong way round (min above max) pins the axis to its minimum when
  // the point is below it and to its maximum otherwise, and never misbehaves.
  static float Keep(float value, float min, float max) { return value < min ? min : value > max ? max : value; }
};
