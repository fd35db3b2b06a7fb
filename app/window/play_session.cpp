#include "app/window/play_session.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "app/audio/audio_output.h"
#include "app/audio/sound_bridge.h"
#include "app/replay/input_recorder.h"
#include "app/options.h"
#include "app/replay/replay_input.h"
#include "app/window/game_window.h"
#include "app/window/screen_fit.h"
#include "engine/debug_log.h"
#include "engine/renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

// A frame longer than this (a dragged window, a debugger stop) counts as this long, so
// the game does not leap ahead.
constexpr double kLongestFrame = 0.1;
// The frame is painted on the CPU: no need to paint faster than a phone shows it.
constexpr double kShortestFrame = 1.0 / 60.0;

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool DisplayAvailable() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

PlaySession::Options SessionOptionsFrom(const AppOptions& options) {
  PlaySession::Options session;
  // The scripted players run frames at their own pace, never through the window's loop: a
  // window would only stand there unpainted.
  session.headless = options.headless || options.autoplay;
  session.size = options.size;
  session.recordTo = options.recordTo;
  session.replayFrom = options.replayFrom;
  session.seed = options.seed;
  return session;
}

PlaySession::PlaySession(Options options) : options_(std::move(options)) {
  if (!options_.replayFrom.empty()) {
    LoadedRecording loaded = ReadRecording(options_.replayFrom);
    if (!loaded.recording) {
      error_ = loaded.error;
      return;
    }
    if (!loaded.recording->complete)
      engine::DebugLog::Warning("Replay: " + options_.replayFrom.string() +
                                " ends early (the session stopped before closing it); playing what is there");
    replay_ = std::make_unique<ReplayInput>(std::move(*loaded.recording));
  }
}

PlaySession::~PlaySession() {
  Finish();
  sound_.reset();
  window_.reset();
  if (sdlStarted_) SDL_Quit();
}

uint64_t PlaySession::Seed() const { return replay_ ? replay_->Source().seed : options_.seed; }

void PlaySession::Attach(engine::World& world) {
  world_ = &world;
  mouse_.AlsoFrom(&world.Script());
  if (replay_ && options_.seed != replay_->Source().seed && options_.seed != 0)
    engine::DebugLog::Info("Replay: using the recording's seed " + std::to_string(replay_->Source().seed));

  if (!options_.headless) {
    if (DisplayAvailable()) OpenWindow(world);
    else engine::DebugLog::Info("No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running headless");
  }
  world.Platform().SetHeadless(!Windowed());

  if (replay_) {
    replay_->Begin(world);
    world.SetInputSource(replay_.get());
  } else if (Windowed()) {
    FollowWindowSize();
    world.SetInputSource(&mouse_);
  } else if (options_.size) {
    world.Platform().SetScreenSize(options_.size->first, options_.size->second);
  }

  if (!options_.recordTo.empty()) {
    engine::InputSource& from = Windowed() ? static_cast<engine::InputSource&>(mouse_) : world.Script();
    recorder_ = std::make_unique<InputRecorder>(world, from, options_.recordTo, Seed());
    world.SetInputSource(recorder_.get());
  }
}

void PlaySession::OpenWindow(engine::World& world) {
  GameWindow::Options windowOptions;
  if (replay_) {
    windowOptions.width = replay_->Source().screenWidth;
    windowOptions.height = replay_->Source().screenHeight;
  } else if (options_.size) {
    windowOptions.width = options_.size->first;
    windowOptions.height = options_.size->second;
  }
  sdlStarted_ = true;
  std::string failure;
  window_ = GameWindow::Open(windowOptions, failure);
  if (!window_) {
    engine::DebugLog::Info("No window (" + failure + "): running headless");
    return;
  }
  engine::DebugLog::Info("Window open at " + std::to_string(windowOptions.width) + "x" +
                         std::to_string(windowOptions.height) +
                         ": the mouse is your finger; Escape goes home, F12 takes a screenshot, P pauses");
  sound_ = AudioOutput::Open(failure);
  if (sound_) world.Module<SoundBridge>().Attach(sound_->Mixer());
  else engine::DebugLog::Info("No sound (" + failure + "): playing silently");
}

void PlaySession::FollowWindowSize() {
  if (!window_ || replay_) return;
  const window_fit::Size screen = window_fit::ScreenFor(window_->PixelSize());
  engine::Device& device = world_->Platform();
  if (device.ScreenWidth() != screen.width || device.ScreenHeight() != screen.height)
    device.SetScreenSize(screen.width, screen.height);
}

bool PlaySession::Run(std::optional<long long> frames, std::optional<double> seconds) {
  if (!world_) return false;
  if (!Windowed()) {
    if (!replay_) return false;
    if (frames || seconds) engine::DebugLog::Info("Replay: the recording decides how long the session runs");
    replay_->RunToEnd(*world_);
    engine::DebugLog::Info("Replay: played " + std::to_string(replay_->FramesPlayed()) + " frames");
    return true;
  }
  const engine::Clock& clock = world_->Time();
  auto done = [&] {
    if (replay_) return false;
    return (frames && clock.frameCount >= *frames) || (seconds && clock.time >= *seconds - 1e-7);
  };
  while (!done() && Step()) {
  }
  return true;
}

bool PlaySession::Step() {
  if (!window_ || !world_ || closed_) return false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  if (closed_) return false;

  const Clock::time_point start = Clock::now();
  double delta = world_->Time().fixedDeltaTime;
  if (!paused_) {
    if (replay_) {
      if (replay_->Finished()) {
        engine::DebugLog::Info("Replay: played " + std::to_string(replay_->FramesPlayed()) + " frames");
        closed_ = true;
        return false;
      }
      delta = replay_->PrepareFrame(*world_);
    } else if (!firstFrame_) {
      // Kept to a float, the way the clock keeps it, so a recording holds it exactly.
      const double elapsed = std::chrono::duration<double>(start - lastFrame_).count();
      delta = static_cast<float>(std::clamp(elapsed, 0.0, kLongestFrame));
    }
    firstFrame_ = false;
    lastFrame_ = start;
    world_->Frame(delta);
  }
  engine::Renderer& renderer = world_->Module<engine::Renderer>();
  // A paused world looks as it did: its last picture is shown again, dimmed.
  if (!paused_) renderer.Render();
  window_->Present(renderer.Frame(), paused_);

  // A replay keeps the pace it was recorded at; live play keeps to a phone's pace.
  const double wanted = replay_ && !paused_ ? delta : kShortestFrame;
  const auto due = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wanted));
  if (Clock::now() < due) std::this_thread::sleep_until(due);
  return true;
}

void PlaySession::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != window_->Id()) break;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowWindowSize();
      else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Focus(true);
      else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        mouse_.Cancel();
        Focus(false);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT || paused_ || replay_) break;
      if (auto screen = MouseOnScreen(event.button.x, event.button.y, false)) mouse_.Press(*screen);
      break;
    case SDL_MOUSEMOTION:
      if (!mouse_.Held() || paused_ || replay_) break;
      if (auto screen = MouseOnScreen(event.motion.x, event.motion.y, true)) mouse_.MoveTo(*screen);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !mouse_.Held()) break;
      if (auto screen = MouseOnScreen(event.button.x, event.button.y, true)) mouse_.Release(*screen);
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat) break;
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE: Key(GameKey::Home); break;
        case SDLK_F12: Key(GameKey::Screenshot); break;
        case SDLK_p: SetPaused(!paused_); break;
        default: break;
      }
      break;
    default: break;
  }
}

void PlaySession::Key(GameKey key) {
  if (replay_ || paused_) {
    // A replay plays only what was recorded; a paused game runs no frame. A picture may
    // still be taken of either.
    if (key == GameKey::Screenshot) SaveScreenshot(*world_);
    return;
  }
  engine::World& world = *world_;
  world.Dispatcher().Post([&world, key] { ApplyGameKey(world, key); });
  if (recorder_) recorder_->NoteKey(key);
}

// Leaving the window and coming back is what a phone calls leaving the app and coming
// back: the game hears it (an app-open ad may come up), and so does a replay.
void PlaySession::Focus(bool focused) {
  if (replay_) return;
  engine::World& world = *world_;
  world.Dispatcher().Post([&world, focused] { world.SendApplicationFocus(focused); });
  if (recorder_) recorder_->NoteFocus(focused);
}

void PlaySession::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  // A button held into the pause would never see its release.
  if (paused) mouse_.Cancel();
  else lastFrame_ = Clock::now();  // the pause is not game time
  if (sound_) sound_->SetPaused(paused);
  engine::DebugLog::Info(paused ? "Paused (P to go on)" : "Going on");
}

std::optional<engine::Vec2> PlaySession::MouseOnScreen(int x, int y, bool clamp) const {
  const engine::Device& device = world_->Platform();
  return window_fit::WindowToScreen(window_->ToPixels(x, y), {device.ScreenWidth(), device.ScreenHeight()},
                                    window_->PixelSize(), clamp);
}

bool PlaySession::Finish() { return !recorder_ || recorder_->Finish(); }
