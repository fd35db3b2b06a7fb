#pragma once

#include <optional>

#include "engine/math.h"

// How the game's portrait screen sits in a desktop window of any shape.
namespace window_fit {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// Where the frame is drawn in the window, in window pixels from the top left.
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

// The game is laid out for phones held upright; a window much wider or much narrower
// than that gets bars instead of a screen the layout was never meant for.
inline constexpr float kWidestAspect = 0.75f;   // width / height
inline constexpr float kNarrowestAspect = 0.4f;
// The frame is painted on the CPU; past this height a bigger window scales the frame up
// rather than painting more pixels than the eye gains from.
inline constexpr int kTallestScreen = 1440;

// The screen the game renders for a window of this size: the window itself while its
// shape is a phone's, else the largest phone shape inside it.
Size ScreenFor(Size window);

// The largest rectangle of the frame's shape inside the window, centred: what is left
// over is the letterbox.
Rect Letterbox(Size frame, Size window);

// A window pixel as a point on the game's screen (origin at the bottom left). Outside the
// frame: nothing, unless clamped to its nearest edge (a drag that leaves the frame keeps
// its finger).
std::optional<engine::Vec2> WindowToScreen(engine::Vec2 windowPixel, Size frame, Size window, bool clamp);

}  // namespace window_fit
