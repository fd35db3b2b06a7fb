/*
 * Turns inset bands measured in canvas pixels into a rectangle of the game's screen. The screen is
 * first letterboxed in the canvas, then the shown frame is cut by the insets, and what is left is
 * scaled and flipped into screen coordinates. No state is kept between calls.
 */
#include "app/web/safe_area.h"

#include <algorithm>

namespace web_safe_area {

engine::ScreenRect OnScreen(const Insets& insets, window_fit::Size screen, window_fit::Size canvas) {
  const window_fit::Rect shown = window_fit::Letterbox(screen, canvas);
  // An empty frame would divide by zero below; the whole screen is given instead.
  if (shown.width <= 0 || shown.height <= 0) return {0.0f, 0.0f, static_cast<float>(screen.width),
                                                     static_cast<float>(screen.height)};
  // The clear part of the canvas, then of the frame within it, in canvas pixels.
  const float clearLeft = std::max(std::max(insets.left, 0.0f), static_cast<float>(shown.x));
  const float clearRight = std::min(static_cast<float>(canvas.width) - std::max(insets.right, 0.0f),
                                    static_cast<float>(shown.x + shown.width));
  const float clearTop = std::max(std::max(insets.top, 0.0f), static_cast<float>(shown.y));
  const float clearBottom = std::min(static_cast<float>(canvas.height) - std::max(insets.bottom, 0.0f),
                                     static_cast<float>(shown.y + shown.height));
  // A 1080 wide screen shown 540 wide scales by 2: with shown.x at 10, a left inset of 30 gives
  // (30 - 10) * 2 = 40.
  const float scaleX = static_cast<float>(screen.width) / static_cast<float>(shown.width);
  const float scaleY = static_cast<float>(screen.height) / static_cast<float>(shown.height);
  const float left = (clearLeft - static_cast<float>(shown.x)) * scaleX;
  const float right = (clearRight - static_cast<float>(shown.x)) * scaleX;
  // The screen counts up from the bottom, the canvas down from the top.
  const float bottom = (static_cast<float>(shown.y + shown.height) - clearBottom) * scaleY;
  const float top = (static_cast<float>(shown.y + shown.height) - clearTop) * scaleY;
  if (right <= left || top <= bottom)
    return {static_cast<float>(screen.width) / 2.0f, static_cast<float>(screen.height) / 2.0f, 0.0f, 0.0f};
  return {left, bottom, right - left, top - bottom};
}

}  // namespace web_safe_area
