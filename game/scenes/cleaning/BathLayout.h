#pragma once

#include "engine/math.h"

// Where things are in the bathroom: the camera looks along +Z at the cat, who sits in a
// tub at the origin and faces the camera.
namespace bath_layout {

inline constexpr engine::Vec3 kCameraAt{0.0f, 9.0f, -26.0f};
inline constexpr engine::Vec3 kCameraTurn{8.0f, 0.0f, 0.0f};
inline constexpr float kCameraView = 50.0f;
inline constexpr engine::Vec3 kCatAt{0.0f, 0.6f, 0.0f};
// The tub's water line, and how wide it is.
inline constexpr float kTubTop = 3.2f;
inline constexpr float kTubRadius = 6.5f;
// The soaps rest on a shelf in front of the tub, low on the screen.
inline constexpr engine::Vec3 kShelfAt{0.0f, 2.4f, -11.0f};
inline constexpr float kSoapSpacing = 2.2f;
// The shower hangs on the right, in front of the tub.
inline constexpr engine::Vec3 kShowerRest{2.6f, 9.8f, -14.0f};

}  // namespace bath_layout
