/*
 * Works out how large a frame to render for a window, where that frame lands in the window, and
 * which frame point lies under a window pixel. WindowToScreen calls Letterbox itself, so a pointer
 * matches the picture only while the caller passes the same two sizes the picture was drawn with.
 * Nothing is kept between calls.
 */
#include "app/window/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace window_fit {

Size ScreenFor(Size window) {
  // An empty window counts as one pixel, so the aspect never divides by zero.
  const int width = std::max(window.width, 1);
  const int height = std::max(window.height, 1);
  Size screen{width, height};
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  // A 1920 x 1080 window is too wide, so it gets a screen of 810 x 1080.
  if (aspect > kWidestAspect) screen.width = static_cast<int>(std::lround(height * kWidestAspect));
  else if (aspect < kNarrowestAspect) screen.height = static_cast<int>(std::lround(width / kNarrowestAspect));
  // Both sides shrink by one factor to keep the shape: 1620 x 2160 becomes 1080 x 1440.
  if (screen.height > kTallestScreen) {
    const double scale = static_cast<double>(kTallestScreen) / screen.height;
    screen.width = static_cast<int>(std::lround(screen.width * scale));
    screen.height = kTallestScreen;
  }
  screen.width = std::max(screen.width, 1);
  screen.height = std::max(screen.height, 1);
  return screen;
}

Rect Letterbox(Size frame, Size window) {
  // The empty rectangle is what WindowToScreen reads as having no frame to point at.
  if (frame.width <= 0 || frame.height <= 0 || window.width <= 0 || window.height <= 0) return {};
  const double scale = std::min(static_cast<double>(window.width) / frame.width,
                                static_cast<double>(window.height) / frame.height);
  Rect rect;
  // A very thin frame could round to zero; one pixel is the least, and the window the most.
  rect.width = std::clamp(static_cast<int>(std::lround(frame.width * scale)), 1, window.width);
  rect.height = std::clamp(static_cast<int>(std::lround(frame.height * scale)), 1, window.height);
  rect.x = (window.width - rect.width) / 2;
  rect.y = (window.height - rect.height) / 2;
  return rect;
}

std::optional<engine::Vec2> WindowToScreen(engine::Vec2 windowPixel, Size frame, Size window, bool clamp) {
  const Rect shown = Letterbox(frame, window);
  if (shown.width <= 0 || shown.height <= 0) return std::nullopt;
  // Pixel centres, so that the middle of the window is the middle of the screen.
  float u = (windowPixel.x + 0.5f - static_cast<float>(shown.x)) / static_cast<float>(shown.width);
  float v = (windowPixel.y + 0.5f - static_cast<float>(shown.y)) / static_cast<float>(shown.height);
  const bool inside = u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f;
  if (!inside && !clamp) return std::nullopt;
  u = std::clamp(u, 0.0f, 1.0f);
  v = std::clamp(v, 0.0f, 1.0f);
  // Window rows count downwards and the screen's upwards, hence 1 - v.
  return engine::Vec2(u * static_cast<float>(frame.width), (1.0f - v) * static_cast<float>(frame.height));
}

}  // namespace window_fit
