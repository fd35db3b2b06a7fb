#include "app/window/game_window.h"

#include <SDL.h>

#include "engine/debug_log.h"

std::unique_ptr<GameWindow> GameWindow::Open(const Options& options, std::string& failure) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    failure = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<GameWindow> made(new GameWindow());
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  made->window_ = SDL_CreateWindow("Cat Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
  if (!made->window_) {
    failure = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(made->window_, 90, 160);
  // The frame is painted on the CPU; any renderer that can stretch a texture will do,
  // a hardware one when there is one.
  made->renderer_ = SDL_CreateRenderer(made->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!made->renderer_) made->renderer_ = SDL_CreateRenderer(made->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!made->renderer_) {
    failure = SDL_GetError();
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  return made;
}

GameWindow::~GameWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t GameWindow::Id() const { return SDL_GetWindowID(window_); }

window_fit::Size GameWindow::PixelSize() const {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) SDL_GetWindowSize(window_, &width, &height);
  return {width, height};
}

engine::Vec2 GameWindow::ToPixels(int x, int y) const {
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  const window_fit::Size pixels = PixelSize();
  const float sx = windowWidth > 0 ? static_cast<float>(pixels.width) / static_cast<float>(windowWidth) : 1.0f;
  const float sy = windowHeight > 0 ? static_cast<float>(pixels.height) / static_cast<float>(windowHeight) : 1.0f;
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void GameWindow::Present(const engine::Texture& frame, bool dimmed) {
  if (!texture_ || textureWidth_ != frame.Width() || textureHeight_ != frame.Height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    // Byte order R, G, B, A, as the frame keeps its pixels.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.Width(),
                                 frame.Height());
    if (!texture_) {
      engine::DebugLog::Error(std::string("Window: cannot make a texture for the frame: ") + SDL_GetError());
      textureWidth_ = textureHeight_ = 0;
      return;
    }
    textureWidth_ = frame.Width();
    textureHeight_ = frame.Height();
  }
  SDL_UpdateTexture(texture_, nullptr, frame.Data().data(), frame.Width() * static_cast<int>(sizeof(engine::Rgba8)));
  const window_fit::Rect shown = window_fit::Letterbox({frame.Width(), frame.Height()}, PixelSize());
  const SDL_Rect target{shown.x, shown.y, shown.width, shown.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  if (dimmed) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 140);
    SDL_RenderFillRect(renderer_, &target);
  }
  SDL_RenderPresent(renderer_);
}
