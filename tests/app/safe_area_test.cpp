#include <gtest/gtest.h>

#include <string>

#include "app/web/safe_area.h"

namespace {

using web_safe_area::Insets;
using window_fit::Size;

TEST(WebSafeAreaTest, TheClearPartOfTheCanvasBecomesTheClearPartOfTheScreen) {
  struct Case {
    const char* what;
    Insets insets;
    Size canvas;
    engine::ScreenRect expected;
  };
  const Case cases[] = {
      {"a desktop page: all of it is clear", {}, {540, 960}, {0, 0, 540, 960}},
      {"a notch at the top and a home bar at the bottom", {88, 0, 68, 0}, {540, 960}, {0, 68, 540, 804}},
      {"rounded corners on the sides", {0, 20, 0, 30}, {540, 960}, {30, 0, 490, 960}},
      // A landscape phone: the frame is shown 540 wide at x 370, so a side band of 100
      // pixels lies in the bars and only one of 400 reaches the frame.
      {"side bands inside the bars take nothing", {0, 100, 0, 100}, {1280, 720}, {0, 0, 540, 720}},
      {"a side band reaching into the frame", {0, 0, 0, 400}, {1280, 720}, {30, 0, 510, 720}},
      // A dense screen: the frame is painted at 810 x 1440 and shown stretched on the 1080 x
      // 1920 canvas, so 100 canvas pixels are 75 on the screen.
      {"a canvas larger than the frame", {100, 0, 0, 0}, {1080, 1920}, {0, 0, 810, 1365}},
      {"insets that cover everything", {600, 0, 600, 0}, {540, 960}, {270, 480, 0, 0}},
      {"negative insets are none", {-10, -10, -10, -10}, {540, 960}, {0, 0, 540, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Size screen = window_fit::ScreenFor(c.canvas);
    const engine::ScreenRect area = web_safe_area::OnScreen(c.insets, screen, c.canvas);
    EXPECT_FLOAT_EQ(area.x, c.expected.x);
    EXPECT_FLOAT_EQ(area.y, c.expected.y);
    EXPECT_FLOAT_EQ(area.width, c.expected.width);
    EXPECT_FLOAT_EQ(area.height, c.expected.height);
  }
}

}  // namespace
