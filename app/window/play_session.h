#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/window/game_keys.h"
#include "app/window/mouse_touch.h"
#include "engine/world.h"

class AudioOutput;
class GameWindow;
class InputRecorder;
class ReplayInput;
union SDL_Event;

// How one run of catsalon meets the person at the desk: in a window with the mouse, the
// keys and sound when there is a display, headless when not; recording its input or
// playing a recording back.
class PlaySession {
 public:
  struct Options {
    bool headless = false;                      // never open a window
    std::optional<std::pair<int, int>> size;    // the window (or a headless screen)
    std::filesystem::path recordTo;
    std::filesystem::path replayFrom;
    uint64_t seed = 0;
  };

  // Reads the recording to replay, if any; see Error.
  explicit PlaySession(Options options);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Why this session cannot run (a recording that cannot be read); empty when it can.
  const std::string& Error() const { return error_; }
  // The seed to start the world with: the recording's when replaying.
  uint64_t Seed() const;

  // Before the world's first frame: opens the window and the sound when wanted and
  // possible, sets the screen size, and wires the input (mouse, replay, recorder).
  void Attach(engine::World& world);
  bool Windowed() const { return window_ != nullptr; }
  bool Replaying() const { return replay_ != nullptr; }

  // Runs the game when this session drives it: in the window until it is closed or a
  // limit is met, or a replay to its end. False when it runs nothing and the caller's
  // headless loop should.
  bool Run(std::optional<long long> frames, std::optional<double> seconds);
  // One pass of the window: the waiting events, a frame unless paused, the picture.
  // False once the window was closed (or its replay has ended).
  bool Step();
  bool Paused() const { return paused_; }
  // Ends the recording, if one is being made; false when it could not be written whole.
  bool Finish();

  GameWindow* Window() const { return window_.get(); }
  MouseTouch& Mouse() { return mouse_; }
  AudioOutput* Sound() const { return sound_.get(); }

 private:
  void OpenWindow(engine::World& world);
  void Handle(const SDL_Event& event);
  void Key(GameKey key);
  void Focus(bool focused);
  void SetPaused(bool paused);
  void FollowWindowSize();
  std::optional<engine::Vec2> MouseOnScreen(int x, int y, bool clamp) const;

  Options options_;
  std::string error_;
  engine::World* world_ = nullptr;
  std::unique_ptr<ReplayInput> replay_;
  std::unique_ptr<InputRecorder> recorder_;
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<AudioOutput> sound_;
  MouseTouch mouse_;
  bool sdlStarted_ = false;
  bool closed_ = false;
  bool paused_ = false;
  bool firstFrame_ = true;
  std::chrono::steady_clock::time_point lastFrame_;
};

// A display to open a window on: DISPLAY or WAYLAND_DISPLAY is set.
bool DisplayAvailable();

struct AppOptions;
PlaySession::Options SessionOptionsFrom(const AppOptions& options);
