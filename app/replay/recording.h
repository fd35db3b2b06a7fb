#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/window/game_keys.h"
#include "engine/input.h"

// What a session fed the game, frame by frame: enough, with the seed and the saved
// progress it started from, to play the same session again.
//
// The file is text, one line per frame, so a session that dies still leaves every frame
// it finished and a person can read what happened:
//   catsalon-recording 1
//   seed 3
//   screen 540 960
//   f 0.016666668 d 0 270 700
//   f 0.016666668 s 600 960 k home m 0 271 702 u 0 271 702
//   f 0.016666668 a 0
//   end
// "f" starts a frame with its real length in seconds; "s" is a new screen size, "k" a
// key, "a" the application losing (0) or regaining (1) the focus, and "d", "m", "u", "c"
// a finger going down, moving, up or being cancelled.
struct RecordedFrame {
  float realDelta = 0.0f;
  std::optional<std::pair<int, int>> screen;
  std::vector<GameKey> keys;
  // Focus changes in the order they came: true when the game got the focus back.
  std::vector<bool> focus;
  std::vector<engine::FingerEvent> fingers;
};

struct Recording {
  uint64_t seed = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<RecordedFrame> frames;
  bool complete = false;  // the session ended properly, with its last line written
};

std::string RecordingHeader(uint64_t seed, int screenWidth, int screenHeight);
std::string RecordingLine(const RecordedFrame& frame);
inline constexpr const char* kRecordingEnd = "end";

struct LoadedRecording {
  std::optional<Recording> recording;
  std::string error;  // why there is none: the file and the line at fault
};

// An hour of play is some ten megabytes; a file far larger is not a recording of ours.
inline constexpr std::uintmax_t kMaxRecordingBytes = 256u << 20;
LoadedRecording ReadRecording(const std::filesystem::path& file, std::uintmax_t maxBytes = kMaxRecordingBytes);
