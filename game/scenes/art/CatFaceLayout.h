#pragma once

#include "engine/color.h"

// Where the cat's features lie on its face picture, in texture coordinates (u to the
// right, v downwards). The face textures, the eye-painting patterns and the 3D eyes all
// read these, so paint, lids and eyes stay on top of each other.
namespace art::face {

// The face picture covers this much of the head's front, in the cat's units.
inline constexpr float kWidth = 3.6f;
inline constexpr float kHeight = 3.0f;

struct Point {
  float u, v;
};
inline constexpr Point kEyes[] = {{0.31f, 0.42f}, {0.69f, 0.42f}};
// Half the open eye's size, in texture coordinates: it hides the closed lid under it.
inline constexpr float kEyeHalfWidth = 0.125f;
inline constexpr float kEyeHalfHeight = 0.18f;

// The closed lid of one eye at (du, dv) from its centre: a dark smile-shaped arc with
// two small lashes at its outer end (`side` -1 for the left eye, 1 for the right, du
// already mirrored). Its coverage is soft at the edges.
engine::Color ClosedLid(float du, float dv);

}  // namespace art::face
