/*
 * Opens an SDL window, picks a renderer for it and stretches each CPU-painted frame onto it
 * through one streaming texture. Open tries an accelerated renderer first, unless the framebuffer
 * is asked for, and falls back to SDL's software one. Present makes the texture on first use and
 * again when the frame changes size. PixelSize is the common measure: both the letterboxing and
 * the mouse conversion work in drawable pixels.
 */
#include "app/window/game_window.h"

#include <SDL.h>

#include <string_view>

#include "engine/debug_log.h"

namespace {

// The GL behind a GL renderer, such as "llvmpipe (LLVM 15.0.6, 256 bits)"; empty for others.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // The name must begin with "opengl", so "opengles2" passes as well.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") != 0) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  // Asked for through SDL at run time, so nothing here links to GL; the answer is for the context
  // that is current.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareGl(std::string_view gl) {
  // A part of the name is enough, in exactly this case: "llvmpipe (LLVM 15.0.6, 256 bits)" matches
  // the first.
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (gl.find(software) != std::string_view::npos) return true;
  return false;
}

std::string Describe(SDL_Renderer* renderer, const std::string& gl) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return "an unknown renderer";
  if (info.flags & SDL_RENDERER_SOFTWARE) return "SDL's copy into the window's framebuffer";
  return std::string("the ") + info.name + " renderer" + (gl.empty() ? "" : " on " + gl);
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const Options& options, std::string& failure) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    failure = SDL_GetError();
    return nullptr;
  }
  // From here on each early return runs the destructor, which frees whatever was made so far and
  // gives back the video subsystem. The constructor is private, so make_unique cannot be used.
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
  std::string gl;
  if (options.presenter != Presenter::Framebuffer) {
    made->renderer_ = SDL_CreateRenderer(made->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (made->renderer_) gl = GlRendererName(made->renderer_);
    // AnyRenderer keeps a software GL; only Cheapest gives it up.
    if (made->renderer_ && options.presenter == Presenter::Cheapest && IsSoftwareGl(gl)) {
      // SDL allows a window one renderer at a time, so this one must go before the next is made.
      // The null pointer then leads into the fallback below.
      SDL_DestroyRenderer(made->renderer_);
      made->renderer_ = nullptr;
      gl.clear();
    }
  }
  if (!made->renderer_) {
    // Else SDL would back the window's framebuffer with a GL texture again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    made->renderer_ = SDL_CreateRenderer(made->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!made->renderer_) {
    failure = SDL_GetError();
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it has to be set before the first Present.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  made->presentPath_ = Describe(made->renderer_, gl);
  engine::DebugLog::Info("Window: frames are shown through " + made->presentPath_);
  return made;
}

GameWindow::~GameWindow() {
  // The texture belongs to the renderer and the renderer to the window, so they go in that order.
  // Each may be null when Open gave up halfway.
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
  // A window 540 units wide with 1080 drawable pixels gives 2, so x = 100 becomes 200. A window
  // without width keeps 1 rather than dividing by zero.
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
      // With texture_ null, the next Present tries again.
      textureWidth_ = textureHeight_ = 0;
      return;
    }
    textureWidth_ = frame.Width();
    textureHeight_ = frame.Height();
  }
  // The last argument is the length of a row in bytes, so the frame's rows must follow each other
  // without padding.
  SDL_UpdateTexture(texture_, nullptr, frame.Data().data(), frame.Width() * static_cast<int>(sizeof(engine::Rgba8)));
  const window_fit::Rect shown = window_fit::Letterbox({frame.Width(), frame.Height()}, PixelSize());
  const SDL_Rect target{shown.x, shown.y, shown.width, shown.height};
  // The clear covers the whole drawable, which is what paints the bars black around the frame.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  if (dimmed) {
    // Without blending, the fill would replace the frame with solid black. At alpha 140 of 255
    // about 45% of the picture's brightness is left, and the bars are not touched.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 140);
    SDL_RenderFillRect(renderer_, &target);
  }
  SDL_RenderPresent(renderer_);
}
