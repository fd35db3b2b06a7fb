// The game in a browser tab: the page's canvas is the screen, its pointers are the
// fingers, and the page's animation frames drive the game's frames.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/audio/audio_output.h"
#include "app/audio/sound_bridge.h"
#include "app/saves/saved_progress.h"
#include "app/web/pointer_fingers.h"
#include "app/web/safe_area.h"
#include "app/window/screen_fit.h"
#include "engine/browser_storage.h"
#include "engine/debug_log.h"
#include "engine/renderer.h"
#include "engine/ui_canvas.h"
#include "engine/ui_rect.h"
#include "engine/world.h"
#include "game/scenes/SceneCatalogue.h"
#include "sdk/ads_client.h"

namespace {

// A tab that was in the background comes back with one long gap: the game takes it as
// one ordinary frame rather than jumping ahead.
constexpr double kLongestFrame = 0.1;
// Where the page keeps the saved progress in the browser's file system.
constexpr const char* kDataDirectory = "/catsalon";

struct Page {
  PointerFingers fingers;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<AudioOutput> sound;
  window_fit::Size canvas;
  web_safe_area::Insets insets;
  double lastTime = 0.0;
  // Opened as "?driven": the game moves only when the browser test steps it, at the fixed
  // frame length the native autoplay keeps, so both play the same frames.
  bool driven = false;
};

Page& ThePage() {
  static Page page;
  return page;
}

// The canvas's size and the safe-area insets in device pixels, as the page last laid them
// out: width, height, then the insets from the top, right, bottom and left.
double Layout(int index) {
  return EM_ASM_DOUBLE({ return Module.catsalonLayout[$0]; }, index);
}

// A canvas pixel (from the top left) on the game's screen; a drag that leaves the frame
// keeps its finger at the nearest edge.
std::optional<engine::Vec2> OnScreen(float x, float y, bool clamp) {
  const Page& page = ThePage();
  if (!page.world) return std::nullopt;  // the page listens a moment before the game starts
  const engine::Device& device = page.world->Platform();
  return window_fit::WindowToScreen({x, y}, {device.ScreenWidth(), device.ScreenHeight()}, page.canvas, clamp);
}

void FollowPageLayout(Page& page) {
  EM_ASM({ Module.catsalonMeasure(); });
  const window_fit::Size canvas{static_cast<int>(Layout(0)), static_cast<int>(Layout(1))};
  const web_safe_area::Insets insets{static_cast<float>(Layout(2)), static_cast<float>(Layout(3)),
                                     static_cast<float>(Layout(4)), static_cast<float>(Layout(5))};
  const bool insetsChanged = insets.top != page.insets.top || insets.right != page.insets.right ||
                             insets.bottom != page.insets.bottom || insets.left != page.insets.left;
  if (canvas == page.canvas && !insetsChanged) return;
  page.canvas = canvas;
  page.insets = insets;
  const window_fit::Size screen = window_fit::ScreenFor(canvas);
  engine::Device& device = page.world->Platform();
  if (device.ScreenWidth() != screen.width || device.ScreenHeight() != screen.height)
    device.SetScreenSize(screen.width, screen.height);
  device.SetSafeArea(web_safe_area::OnScreen(insets, screen, canvas));
}

void Draw(Page& page) {
  engine::Renderer& renderer = page.world->Module<engine::Renderer>();
  renderer.Render();
  const engine::Texture& frame = renderer.Frame();
  const window_fit::Rect shown = window_fit::Letterbox({frame.Width(), frame.Height()}, page.canvas);
  EM_ASM({ Module.catsalonPresent($0, $1, $2, $3, $4, $5, $6); }, frame.Data().data(), frame.Width(), frame.Height(),
         shown.x, shown.y, shown.width, shown.height);
}

void Tick() {
  Page& page = ThePage();
  FollowPageLayout(page);
  if (page.driven) return;  // the test steps and draws
  const double now = emscripten_get_now() / 1000.0;
  const double delta = page.lastTime > 0.0 ? std::clamp(now - page.lastTime, 0.0, kLongestFrame) : 1.0 / 60.0;
  page.lastTime = now;
  page.world->Frame(delta);
  Draw(page);
}

void SendFocus(bool focused) {
  engine::World* world = ThePage().world.get();
  if (!world) return;
  world->Dispatcher().Post([world, focused] { world->SendApplicationFocus(focused); });
}

// Once the browser's storage has given back the saved progress.
void StartGame() {
  Page& page = ThePage();
  page.driven = EM_ASM_INT({ return Module.catsalonOptions.driven ? 1 : 0; }) != 0;
  const auto seed = static_cast<uint64_t>(EM_ASM_DOUBLE({ return Module.catsalonOptions.seed; }));
  page.world = std::make_unique<engine::World>(engine::World::Options{kDataDirectory, seed});
  page.world->Platform().SetHeadless(false);
  page.world->SetInputSource(&page.fingers);
  // Heard from the player's first press on: a page may not start sound before.
  std::string failure;
  page.sound = AudioOutput::Open(failure);
  if (page.sound) page.world->Module<SoundBridge>().Attach(page.sound->Mixer());
  else engine::DebugLog::Info("No sound (" + failure + "): playing silently");
  FollowPageLayout(page);
  RegisterGameScenes(*page.world);
  page.world->Scenes().Load(FirstSceneName());
  if (page.driven) engine::DebugLog::Info("Page: driven by the browser test, seed " + std::to_string(seed));
  emscripten_set_main_loop(Tick, 0, false);
}

}  // namespace

extern "C" {

// What the page's pointer listeners call, in canvas pixels from the top left.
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

// The page was hidden or lost the focus: the fingers are gone, and the game hears of it as
// a phone's app does.
EMSCRIPTEN_KEEPALIVE void catsalon_page_focus(int focused) {
  if (!focused) ThePage().fingers.CancelAll();
  SendFocus(focused != 0);
}

// The browser test's hand on the clock of a driven page: runs that many frames and shows
// the last. Gives the number of frames played so far.
EMSCRIPTEN_KEEPALIVE double catsalon_step(int frames) {
  Page& page = ThePage();
  if (!page.world) return 0;
  if (!page.driven) {
    engine::DebugLog::Error("Page: only a page opened as ?driven can be stepped");
    return static_cast<double>(page.world->Time().frameCount);
  }
  for (int i = 0; i < frames; ++i) page.world->Frame(page.world->Time().fixedDeltaTime);
  Draw(page);
  return static_cast<double>(page.world->Time().frameCount);
}

// The scene and the progress as the title would show them, as JSON, for the browser test.
EMSCRIPTEN_KEEPALIVE const char* catsalon_progress() {
  static std::string text;
  const Page& page = ThePage();
  if (!page.world) return "{}";
  const SavedProgress progress = ProgressIn(page.world->Settings());
  text = nlohmann::json{{"frame", page.world->Time().frameCount},
                        {"scene", page.world->ActiveScene().Name()},
                        {"day", progress.day},
                        {"level", progress.level},
                        {"coins", progress.coins}}
             .dump();
  return text.c_str();
}

// Where the browser test would press a button of that name, as a player sees it: the middle
// of the active object on the screen, when nothing covers it; "AdClose" is the close button
// of a full-screen ad. JSON: {"x":..,"y":..} on the screen, or null.
EMSCRIPTEN_KEEPALIVE const char* catsalon_locate(const char* name) {
  static std::string text;
  const Page& page = ThePage();
  if (!page.world) return "null";
  engine::World& world = *page.world;
  std::optional<engine::Vec2> centre;
  if (std::string_view(name) == "AdClose") {
    const auto& ads = world.Module<sdk::AdsClient>();
    if (ads.CloseButtonShown()) centre = ads.CloseButtonCentre();
  } else if (engine::SceneObject* object = world.FindObject(name)) {
    if (const auto* box = object->GetComponent<engine::RectBox>()) {
      const engine::ScreenRect rect = box->ScreenRectangle();
      const engine::Vec2 middle{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
      engine::SceneObject* top = world.Module<engine::UiModule>().HitTest(middle);
      if (!top || top == object || top->IsChildOf(*object)) centre = middle;
    }
  }
  text = centre ? nlohmann::json{{"x", centre->x}, {"y", centre->y}}.dump() : "null";
  return text.c_str();
}

}  // extern "C"

int main() {
  engine::DebugLog::SetEcho(true);
  engine::browser_storage::LoadThen(kDataDirectory, StartGame);
  return 0;
}
