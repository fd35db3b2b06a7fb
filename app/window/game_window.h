#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/window/screen_fit.h"
#include "engine/math.h"
#include "engine/texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

// One resizable desktop window that shows the game's frame, scaled to fit and centred on
// black bars. It owns SDL's video side; only one is open at a time.
class GameWindow {
 public:
  // How frames reach the screen. A GPU renderer that turns out to be a software GL (as
  // under a virtual display) costs several times more CPU than SDL's own copy into the
  // window's framebuffer, so the cheapest way skips it.
  enum class Presenter { Cheapest, AnyRenderer, Framebuffer };

  struct Options {
    int width = 540;
    int height = 960;
    Presenter presenter = Presenter::Cheapest;
  };

  // Nothing, with the reason, when no window could be opened (no display, no driver).
  static std::unique_ptr<GameWindow> Open(const Options& options, std::string& failure);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  uint32_t Id() const;
  SDL_Window* Handle() const { return window_; }
  // The drawable size in pixels, which on a dense display is more than the window's size.
  window_fit::Size PixelSize() const;
  // A mouse position from SDL (window units) in drawable pixels.
  engine::Vec2 ToPixels(int x, int y) const;

  // Shows the frame, letterboxed; a paused game is shown dimmed.
  void Present(const engine::Texture& frame, bool dimmed);
  // Which way frames are shown, for the log: SDL's renderer name and, for a GL one, the GL's.
  const std::string& PresentPath() const { return presentPath_; }

 private:
  GameWindow() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  std::string presentPath_;
};
