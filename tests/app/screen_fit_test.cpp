#include <gtest/gtest.h>

#include "app/window/screen_fit.h"

namespace {

using window_fit::Rect;
using window_fit::Size;

TEST(ScreenFitTest, TheScreenFollowsAPhoneShapedWindowAndBarsAnyOther) {
  struct Case {
    Size window;
    Size screen;
    Rect shown;
  };
  const Case cases[] = {
      {{540, 960}, {540, 960}, {0, 0, 540, 960}},       // the default: the window is the screen
      {{600, 1000}, {600, 1000}, {0, 0, 600, 1000}},    // any phone shape is followed exactly
      {{1280, 720}, {540, 720}, {370, 0, 540, 720}},    // a landscape window: bars left and right
      {{300, 1000}, {300, 750}, {0, 125, 300, 750}},    // too narrow: bars above and below
      {{2000, 2880}, {1000, 1440}, {0, 0, 2000, 2880}}, // huge: painted smaller, shown stretched
      {{0, 0}, {1, 1}, {0, 0, 1, 1}},                   // a window of nothing still gets a pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
    const Size screen = window_fit::ScreenFor(c.window);
    EXPECT_EQ(screen, c.screen);
    if (c.window.width > 0) {
      EXPECT_EQ(window_fit::Letterbox(screen, c.window), c.shown);
    }
  }
}

TEST(ScreenFitTest, WindowPointsLandOnTheScreenWithItsOriginAtTheBottom) {
  const Size frame{540, 720};
  const Size window{1280, 720};  // frame shown at x 370..910
  struct Case {
    engine::Vec2 window;
    bool clamp;
    std::optional<engine::Vec2> screen;
  };
  const Case cases[] = {
      {{639.5f, 359.5f}, false, engine::Vec2(270.0f, 360.0f)},  // the middle is the middle
      {{370.0f, 0.0f}, false, engine::Vec2(0.5f, 719.5f)},      // top left pixel, flipped
      {{100.0f, 300.0f}, false, std::nullopt},                   // on a bar: no touch starts there
      {{100.0f, 300.0f}, true, engine::Vec2(0.0f, 419.5f)},     // a drag onto a bar holds the edge
      {{2000.0f, 900.0f}, true, engine::Vec2(540.0f, 0.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "," << c.window.y << (c.clamp ? " clamped" : ""));
    const auto screen = window_fit::WindowToScreen(c.window, frame, window, c.clamp);
    ASSERT_EQ(screen.has_value(), c.screen.has_value());
    if (screen) {
      EXPECT_NEAR(screen->x, c.screen->x, 1e-3f);
      EXPECT_NEAR(screen->y, c.screen->y, 1e-3f);
    }
  }
}

}  // namespace
