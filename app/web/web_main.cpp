// The game in a browser tab: the page's canvas is the screen, its pointers are the
// fingers, and the page's animation frames drive the game's frames.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "app/web/pointer_fingers.h"
#include "app/window/screen_fit.h"
#include "engine/browser_storage.h"
#include "engine/debug_log.h"
#include "engine/renderer.h"
#include "engine/world.h"
#include "game/scenes/SceneCatalogue.h"

namespace {

// A tab that was in the background comes back with one long gap: the game takes it as
// one ordinary frame rather than jumping ahead.
constexpr double kLongestFrame = 0.1;
// Where the page keeps the saved progress in the browser's file system.
constexpr const char* kDataDirectory = "/catsalon";

struct Page {
  PointerFingers fingers;
  std::unique_ptr<engine::World> world;
  window_fit::Size canvas;
  double lastTime = 0.0;
};

Page& ThePage() {
  static Page page;
  return page;
}

// The canvas's size in device pixels, as the page last laid it out.
window_fit::Size CanvasSize() {
  const int width = EM_ASM_INT({ return Module.catsalonCanvasSize()[0]; });
  const int height = EM_ASM_INT({ return Module.catsalonCanvasSize()[1]; });
  return {width, height};
}

// A canvas pixel (from the top left) on the game's screen; a drag that leaves the frame
// keeps its finger at the nearest edge.
std::optional<engine::Vec2> OnScreen(float x, float y, bool clamp) {
  const Page& page = ThePage();
  if (!page.world) return std::nullopt;  // the page listens a moment before the game starts
  const engine::Device& device = page.world->Platform();
  return window_fit::WindowToScreen({x, y}, {device.ScreenWidth(), device.ScreenHeight()}, page.canvas, clamp);
}

void FollowCanvasSize(Page& page) {
  page.canvas = CanvasSize();
  const window_fit::Size screen = window_fit::ScreenFor(page.canvas);
  engine::Device& device = page.world->Platform();
  if (device.ScreenWidth() != screen.width || device.ScreenHeight() != screen.height)
    device.SetScreenSize(screen.width, screen.height);
}

void Present(const engine::Texture& frame, const window_fit::Size& canvas) {
  const window_fit::Rect shown = window_fit::Letterbox({frame.Width(), frame.Height()}, canvas);
  EM_ASM({ Module.catsalonPresent($0, $1, $2, $3, $4, $5, $6); }, frame.Data().data(), frame.Width(), frame.Height(),
         shown.x, shown.y, shown.width, shown.height);
}

void Tick() {
  Page& page = ThePage();
  FollowCanvasSize(page);
  const double now = emscripten_get_now() / 1000.0;
  const double delta = page.lastTime > 0.0 ? std::clamp(now - page.lastTime, 0.0, kLongestFrame) : 1.0 / 60.0;
  page.lastTime = now;
  page.world->Frame(delta);
  engine::Renderer& renderer = page.world->Module<engine::Renderer>();
  renderer.Render();
  Present(renderer.Frame(), page.canvas);
}

// Once the browser's storage has given back the saved progress.
void StartGame() {
  Page& page = ThePage();
  page.world = std::make_unique<engine::World>(engine::World::Options{kDataDirectory, 0});
  page.world->Platform().SetHeadless(false);
  page.world->SetInputSource(&page.fingers);
  FollowCanvasSize(page);
  RegisterGameScenes(*page.world);
  page.world->Scenes().Load(FirstSceneName());
  emscripten_set_main_loop(Tick, 0, false);
}

}  // namespace

// What the page's pointer listeners call, in canvas pixels from the top left.
extern "C" {

EMSCRIPTEN_KEEPALIVE void catsalon_pointer_down(int pointerId, float x, float y, int mouse) {
  if (const auto at = OnScreen(x, y, false)) ThePage().fingers.Down(pointerId, *at, mouse != 0);
}

EMSCRIPTEN_KEEPALIVE void catsalon_pointer_move(int pointerId, float x, float y) {
  if (const auto at = OnScreen(x, y, true)) ThePage().fingers.Move(pointerId, *at);
}

EMSCRIPTEN_KEEPALIVE void catsalon_pointer_up(int pointerId, float x, float y) {
  if (const auto at = OnScreen(x, y, true)) ThePage().fingers.Up(pointerId, *at);
}

EMSCRIPTEN_KEEPALIVE void catsalon_pointer_cancel(int pointerId) { ThePage().fingers.Cancel(pointerId); }

EMSCRIPTEN_KEEPALIVE void catsalon_page_hidden() { ThePage().fingers.CancelAll(); }

}  // extern "C"

int main() {
  engine::DebugLog::SetEcho(true);
  engine::browser_storage::LoadThen(kDataDirectory, StartGame);
  return 0;
}
