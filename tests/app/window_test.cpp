/*
 * Plays the game in a real SDL window and checks that mouse, keys, focus, resizing and closing
 * reach it, and that screenshots, recordings and saved keys come out right. WindowGame pushes
 * events into SDL's queue, and they take effect only when the session is stepped afterwards. Two
 * tests run catsalon as a separate process instead, and the last one opens GameWindow directly.
 * The fixture skips them all where there is no display.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <set>
#include <thread>

#include "app/replay/recording.h"
#include "app/window/game_window.h"
#include "app/window/play_session.h"
#include "app/window/screen_fit.h"
#include "engine/audio.h"
#include "engine/png_file.h"
#include "game/core/UIManager.h"
#include "tests/app/run_catsalon.h"
#include "tests/support/saved_keys.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/ui_driver.h"

// These need a display; scripts/test runs them under Xvfb.
namespace {

using testing_support::MainSceneGame;
using testing_support::BackgroundCatsalon;
using testing_support::TempDirectory;
using testing_support::TestActivity;

bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// The main scene played in a real window, fed through SDL's own event queue.
class WindowGame {
 public:
  explicit WindowGame(bool atTheTitle = false, PlaySession::Options options = {}) : session(std::move(options)) {
    // No sound card in CI; SDL's silent driver still runs the mixing.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Stored before Boot, so that the scene finds it when it starts.
    if (atTheTitle) play.game.Settings().SetInt("HomeButtonState", 1);
    session.Attach(play.game.World());
    play.Boot();
  }

  // The condition is looked at only after a step, so the game moves on at least once even if it
  // already holds. False means that the time, measured by the real clock, is up or that the
  // session has ended.
  bool StepUntil(const std::function<bool()>& condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (!session.Step()) return false;
      if (condition()) return true;
    }
    return false;
  }
  void Steps(int count) {
    // The result of Step is dropped, so a session that ends here goes unnoticed; use StepUntil or
    // Step where that matters.
    for (int i = 0; i < count; ++i) session.Step();
  }

  // Where a point of the game's screen is in the window, as SDL reports mouse positions.
  SDL_Point WindowPoint(engine::Vec2 screen) {
    // The way from screen to window: scale into the letterboxed frame, turn y over because the
    // screen's origin is at the bottom, then go from pixels to window units. In a 1280x720 window
    // the 540x720 frame starts at x 370, so the screen point (270, 360) becomes (640, 360).
    const engine::Device& device = play.game.World().Platform();
    const window_fit::Size frame{device.ScreenWidth(), device.ScreenHeight()};
    const window_fit::Rect shown = window_fit::Letterbox(frame, Window().PixelSize());
    int width = 0, height = 0;
    SDL_GetWindowSize(Window().Handle(), &width, &height);
    // Mouse positions are in window units, which differ from pixels on a dense display. The ratio
    // of the widths serves both axes.
    const float toWindow = static_cast<float>(width) / static_cast<float>(Window().PixelSize().width);
    const float x = static_cast<float>(shown.x) + screen.x / static_cast<float>(frame.width) * static_cast<float>(shown.width);
    const float y = static_cast<float>(shown.y) + (1.0f - screen.y / static_cast<float>(frame.height)) * static_cast<float>(shown.height);
    return {static_cast<int>(x * toWindow), static_cast<int>(y * toWindow)};
  }

  void Mouse(Uint32 type, SDL_Point at) {
    SDL_Event event{};
    event.type = type;
    // A motion carries the left button as held, which makes it a drag. Any other type is filled in
    // as a left button event, so pass only the button down and up types besides it.
    if (type == SDL_MOUSEMOTION) {
      event.motion.windowID = Window().Id();
      event.motion.state = SDL_BUTTON_LMASK;
      event.motion.x = at.x;
      event.motion.y = at.y;
    } else {
      event.button.windowID = Window().Id();
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = at.x;
      event.button.y = at.y;
    }
    // SDL copies the event into its queue, so the local one may go.
    SDL_PushEvent(&event);
  }
  void Click(SDL_Point at) {
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    // These steps let the press be handled before the release is in the queue.
    Steps(2);
    Mouse(SDL_MOUSEBUTTONUP, at);
    Steps(2);
  }
  // True says only that the click was sent, not that the object reacted. False means that there is
  // no such object or that it has no centre on the screen.
  bool ClickOn(const char* name) {
    engine::SceneObject* object = play.game.World().FindObject(name);
    if (!object) return false;
    const auto centre = testing_support::ScreenCentre(*object);
    if (!centre) return false;
    Click(WindowPoint(*centre));
    return true;
  }
  // Only the event is made; the window's real focus stays as it is.
  void Focus(bool focused) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = Window().Id();
    event.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
  }
  void Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = Window().Id();
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
  }

  // Valid only for a session that has a window, which is why the tests assert Windowed() first.
  GameWindow& Window() const { return *session.Window(); }
  int64_t Frames() { return play.game.World().Time().frameCount; }

  // Made first, so it outlives the world that reads its input.
  PlaySession session;
  MainSceneGame play;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test's body from running.
    if (!DisplayAvailable()) GTEST_SKIP() << "no display (scripts/test runs these under Xvfb)";
  }
};

TEST_F(WindowTest, TheTitlesPlayButtonStartsALevelUnderTheMouse) {
  WindowGame game(true);
  ASSERT_TRUE(game.session.Windowed());
  EXPECT_FALSE(game.play.game.World().Platform().Headless());
  ASSERT_TRUE(game.StepUntil([] { return Shown(UIManager::instance->PlayButton); }, 15.0));
  EXPECT_TRUE(Shown(UIManager::instance->TitlePanel));
  // No activity exists yet, so the one found below has to come from the click.
  EXPECT_FALSE(TestActivity::instance);

  // A press beside the button starts nothing.
  game.Click({2, 2});
  EXPECT_TRUE(Shown(UIManager::instance->TitlePanel));
  ASSERT_TRUE(game.ClickOn("PlayButton"));
  EXPECT_FALSE(Shown(UIManager::instance->TitlePanel));
  EXPECT_TRUE(Shown(UIManager::instance->GamePlayPanel));
  EXPECT_TRUE(game.StepUntil([] { return static_cast<bool>(TestActivity::instance); }, 5.0));
  // One sound for both presses: the one beside the button made none.
  EXPECT_EQ(game.play.game.World().Module<engine::AudioMixer>().Plays().Count("playbtn"), 1u);
}

TEST_F(WindowTest, F12SavesAScreenshotOfTheWindowsSize) {
  WindowGame game;
  ASSERT_TRUE(game.session.Windowed());
  game.Steps(5);
  game.Key(SDLK_F12);
  game.Steps(2);
  std::vector<std::filesystem::path> shots;
  for (const auto& entry : std::filesystem::directory_iterator(game.play.game.DataDirectory()))
    if (entry.path().extension() == ".png") shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_TRUE(shots[0].filename().string().starts_with("screenshot-"));
  const auto picture = engine::ReadPng(shots[0]);
  ASSERT_TRUE(picture);
  int width = 0, height = 0;
  SDL_GetWindowSize(game.Window().Handle(), &width, &height);
  EXPECT_EQ(width, 540);
  EXPECT_EQ(picture->Width(), width);
  EXPECT_EQ(picture->Height(), height);
  // Red, green and blue are packed into one number and alpha is left out: (255, 128, 0) becomes
  // 0xFF8000. A picture of a single colour would leave just one entry.
  std::set<uint32_t> colours;
  for (const engine::Rgba8& pixel : picture->Data())
    colours.insert(static_cast<uint32_t>(pixel.r) << 16 | static_cast<uint32_t>(pixel.g) << 8 | pixel.b);
  EXPECT_GT(colours.size(), 20u) << "the screenshot is blank";
}

TEST_F(WindowTest, PHoldsTheGameAndEscapeGoesHome) {
  WindowGame game;
  ASSERT_TRUE(game.session.Windowed());
  game.Steps(3);
  game.Key(SDLK_p);
  game.Steps(1);
  // Read after the step that takes the P, so from here on the count must stand still.
  const int64_t paused = game.Frames();
  // A click while paused reaches nothing, and neither does Escape.
  game.Key(SDLK_ESCAPE);
  // Click makes four steps of its own, enough to take the Escape out of the queue as well.
  game.Click(game.WindowPoint({270, 480}));
  EXPECT_TRUE(game.session.Paused());
  EXPECT_EQ(game.Frames(), paused);
  game.Key(SDLK_p);
  game.Steps(3);
  EXPECT_FALSE(game.session.Paused());
  EXPECT_GT(game.Frames(), paused);
  // Still 0 after going on: the Escape pressed during the pause was dropped, not kept for later.
  EXPECT_EQ(game.play.StoredInt("HomeButtonState"), 0);

  game.Key(SDLK_ESCAPE);
  game.Steps(2);
  EXPECT_EQ(game.play.StoredInt("HomeButtonState"), 1);
  EXPECT_TRUE(Shown(UIManager::instance->InGameLoading));
  EXPECT_TRUE(game.StepUntil([] { return Shown(UIManager::instance->TitlePanel); }, 10.0));
}

TEST_F(WindowTest, TheScreenFollowsTheWindowAndTheMouseKeepsToTheFrame) {
  WindowGame game;
  ASSERT_TRUE(game.session.Windowed());
  game.Steps(2);
  SDL_SetWindowSize(game.Window().Handle(), 1280, 720);
  const engine::Device& device = game.play.game.World().Platform();
  // The new size arrives through the event queue, so the test steps until it shows. The frame
  // takes the full height of 720 and is 540 wide, which leaves bars of (1280 - 540) / 2 = 370 on
  // each side.
  ASSERT_TRUE(game.StepUntil([&] { return device.ScreenWidth() == 540 && device.ScreenHeight() == 720; }, 5.0))
      << device.ScreenWidth() << "x" << device.ScreenHeight();
  EXPECT_EQ(device.SafeArea().height, 720.0f);

  const engine::InputState& input = game.play.game.World().Input();
  game.Mouse(SDL_MOUSEBUTTONDOWN, {100, 360});  // on the bar to the left
  game.Steps(1);
  EXPECT_EQ(input.TouchCount(), 0);
  game.Mouse(SDL_MOUSEBUTTONDOWN, game.WindowPoint({270, 360}));
  game.Steps(1);
  ASSERT_TRUE(input.PointerDown());
  // The tolerance covers the cut to whole pixels and the half pixel to a pixel's centre: window x
  // 640 comes back as 270.5.
  EXPECT_NEAR(input.PointerPosition().x, 270.0f, 1.5f);
  EXPECT_NEAR(input.PointerPosition().y, 360.0f, 1.5f);
  // Dragging out over the bar keeps the finger at the frame's edge.
  game.Mouse(SDL_MOUSEMOTION, {1270, 0});
  game.Steps(1);
  EXPECT_TRUE(input.PointerHeld());
  // Window x 1270 is past the frame's right edge at 910, so x is held at 540; window y 0 is the
  // top, which is 720 on the screen.
  EXPECT_NEAR(input.PointerPosition().x, 540.0f, 1.5f);
  EXPECT_NEAR(input.PointerPosition().y, 720.0f, 1.5f);
  EXPECT_GT(input.Axis("Mouse X"), 0.0f);
  // Positive because the drag goes up, although SDL's y gets smaller on the way.
  EXPECT_GT(input.Axis("Mouse Y"), 0.0f);
  game.Mouse(SDL_MOUSEBUTTONUP, {1270, 0});
  game.Steps(1);
  // The release counts even over the bar, because the touch began inside the frame.
  EXPECT_TRUE(input.PointerUp());
}

// Notes each focus change the game hears.
class FocusProbe : public engine::Component {
 public:
  // In order of arrival, so it can be compared directly with the changes in the recording.
  std::vector<bool> heard;

 protected:
  void OnApplicationFocus(bool focused) override { heard.push_back(focused); }
};

TEST_F(WindowTest, LeavingTheWindowAndComingBackReachesTheGameAndTheRecording) {
  TempDirectory folder;
  PlaySession::Options options;
  options.recordTo = folder.Path() / "focus.rec";
  // The session gets a copy of the options, so recordTo can still be read from them below.
  WindowGame game(false, options);
  ASSERT_TRUE(game.session.Windowed());
  engine::World& world = game.play.game.World();
  FocusProbe* probe = nullptr;
  world.Build([&] {
    engine::SceneObject& listener = world.CreateObject("FocusListener");
    // Keeps the object, and with it the probe pointer, through a change of scene.
    world.KeepAcrossLoads(listener);
    probe = &listener.AddComponent<FocusProbe>();
  }, nullptr);
  game.Steps(3);
  // The window manager may hand the new window its focus meanwhile; only what follows counts.
  const size_t before = probe->heard.size();
  game.Focus(false);
  game.Steps(2);
  game.Focus(true);
  game.Steps(2);
  ASSERT_EQ(probe->heard.size(), before + 2);
  EXPECT_FALSE(probe->heard[before]);
  EXPECT_TRUE(probe->heard[before + 1]);
  // The session must finish its recording before the file is read back.
  ASSERT_TRUE(game.session.Finish());

  const LoadedRecording loaded = ReadRecording(options.recordTo);
  ASSERT_TRUE(loaded.recording) << loaded.error;
  std::vector<bool> recorded;
  for (const RecordedFrame& frame : loaded.recording->frames)
    recorded.insert(recorded.end(), frame.focus.begin(), frame.focus.end());
  EXPECT_EQ(recorded, probe->heard);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheSession) {
  WindowGame game;
  ASSERT_TRUE(game.session.Windowed());
  game.Steps(2);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The quit is already queued, so Run comes back without any other end to wait for, and a later
  // Step must still say that the session is over.
  EXPECT_TRUE(game.session.Run(std::nullopt, std::nullopt));
  EXPECT_FALSE(game.session.Step());
}

TEST_F(WindowTest, ClosingCatsalonsWindowSavesAndExitsCleanly) {
  TempDirectory data;
  BackgroundCatsalon running({"--data-dir", data.Path().string()}, data.Path() / "output.txt");
  ASSERT_TRUE(running.WaitForOutput("Window open at 540x960", 30.0)) << running.Output();
  // Once the game has stored something of its own, close it.
  const auto settings = data.Path() / "settings.db";
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (testing_support::SavedKeys(settings).empty() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Read again after the loop, so running out of time shows up as an empty set in the assertion
  // below.
  const auto stored = testing_support::SavedKeys(settings);
  ASSERT_FALSE(stored.empty()) << running.Output();
  // What a window manager's close button and a terminal's stop both come to: SDL's quit.
  running.Signal(SIGTERM);
  // Zero also proves that the signal was handled: a process killed by SIGTERM would give -1.
  EXPECT_EQ(running.Wait(30.0), 0) << running.Output();
  EXPECT_NE(running.Output().find(" frames, "), std::string::npos) << running.Output();
  // Only the keys are compared, since the game may change values between the look above and its
  // end.
  for (const auto& [key, value] : stored) EXPECT_TRUE(testing_support::SavedKeys(settings).contains(key)) << key;
}

TEST_F(WindowTest, AHeadlessRecordingReplaysInTheWindowToTheSameSavedKeys) {
  // Separate folders, so the replay cannot simply find the keys that the recorded run saved.
  TempDirectory recordedData, replayedData;
  const std::string file = (recordedData.Path() / "session.rec").string();
  const auto recorded = testing_support::RunCatsalonWith(
      {"--headless", "--frames", "120", "--seed", "9", "--record", file, "--data-dir", recordedData.Path().string()});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  // The replay is given no seed and no frame count, yet has to reach the same 120 frames and the
  // same keys. Without --headless it opens a window.
  const auto replayed = testing_support::RunCatsalonWith({"--replay", file, "--data-dir", replayedData.Path().string()});
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_NE(replayed.output.find("Window open"), std::string::npos) << replayed.output;
  EXPECT_NE(replayed.output.find("120 frames"), std::string::npos) << replayed.output;
  EXPECT_EQ(testing_support::SavedKeys(replayedData.Path() / "settings.db"),
            testing_support::SavedKeys(recordedData.Path() / "settings.db"));
}

}  // namespace

namespace {

// A virtual display has only a software GL: frames skip it for SDL's own copy into the
// window, a fraction of the CPU, and the log says which way they go.
TEST_F(WindowTest, FramesTakeTheCheapestWayToTheScreenAndTheLogSaysWhich) {
  std::string failure;
  auto anyRenderer = GameWindow::Open({540, 960, GameWindow::Presenter::AnyRenderer}, failure);
  ASSERT_TRUE(anyRenderer) << failure;
  // Kept as a string because the window is closed before the second one opens.
  const std::string first = anyRenderer->PresentPath();
  anyRenderer.reset();

  // Cleared so that the line found below comes from the second window and not from the first.
  engine::DebugLog::Clear();
  auto window = GameWindow::Open({540, 960}, failure);
  ASSERT_TRUE(window) << failure;
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Info, "Window: frames are shown through " + window->PresentPath()));
  // llvmpipe and softpipe are Mesa's software renderers. With one of them the default window has
  // to choose SDL's copy; with any other renderer both windows must take the same path.
  const bool softwareGl = first.find("llvmpipe") != std::string::npos || first.find("softpipe") != std::string::npos;
  EXPECT_EQ(window->PresentPath(), softwareGl ? "SDL's copy into the window's framebuffer" : first);
  const auto frame = engine::Texture::Solid(540, 960, engine::Color::Red, "Frame");
  // The frame has the window's size, and both values of the flag go through the chosen path.
  window->Present(*frame, false);
  window->Present(*frame, true);
}

}  // namespace
