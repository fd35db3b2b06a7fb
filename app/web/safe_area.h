#pragma once

#include "app/window/screen_fit.h"
#include "engine/device.h"

// A phone's browser draws the page under its notch, rounded corners and home bar; the page
// reads how far in from each edge those reach (CSS env(safe-area-inset-*)) and the game gets
// the part of its screen that is clear of them.
namespace web_safe_area {

// How far the unsafe bands reach in from each edge of the canvas, in canvas pixels.
struct Insets {
  float top = 0.0f, right = 0.0f, bottom = 0.0f, left = 0.0f;
};

// The clear part of the game's screen (origin at the bottom left, as the device keeps it)
// when the frame is shown letterboxed in the canvas. A band that the letterbox bars already
// cover takes nothing from the screen; insets that leave nothing clear give an empty rect at
// the screen's middle rather than a negative one.
engine::ScreenRect OnScreen(const Insets& insets, window_fit::Size screen, window_fit::Size canvas);

}  // namespace web_safe_area
