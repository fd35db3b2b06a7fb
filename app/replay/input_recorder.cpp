/*
 * Passes finger events from the real source through to the world and writes each frame to a text
 * file on the way. Collect builds a line from the clock, the screen and the keys and focus changes
 * noted since the last call. The first failure stops the recording for good, but the fingers keep
 * flowing, so the game plays on.
 */
#include "app/replay/input_recorder.h"

#include "engine/debug_log.h"

namespace {
// Often enough that a killed session keeps nearly all it did, rarely enough to cost nothing.
constexpr long long kFramesPerFlush = 60;
}  // namespace

InputRecorder::InputRecorder(engine::World& world, engine::InputSource& from, const std::filesystem::path& file,
                             uint64_t seed)
    : world_(world), from_(from), file_(file) {
  // Kept as the size last written: the header carries it, and a frame mentions the screen only
  // when it differs.
  screenWidth_ = world.Platform().ScreenWidth();
  screenHeight_ = world.Platform().ScreenHeight();
  out_.open(file, std::ios::out | std::ios::trunc);
  if (!out_) {
    engine::DebugLog::Error("Recording: cannot write " + file.string() + "; this session is not recorded");
    failed_ = true;
    return;
  }
  Write(RecordingHeader(seed, screenWidth_, screenHeight_));
  engine::DebugLog::Info("Recording this session to " + file.string());
}

InputRecorder::~InputRecorder() { Finish(); }

void InputRecorder::Write(const std::string& text) {
  if (!IsRecording()) return;
  out_ << text;
  if (!out_) Fail("writing");
}

std::vector<engine::FingerEvent> InputRecorder::Collect() {
  RecordedFrame frame;
  frame.fingers = from_.Collect();
  // Checked after the source was read, so input still reaches the world when nothing is recorded.
  if (!IsRecording()) return frame.fingers;
  // The unscaled length is what a replay hands back to World::Frame.
  frame.realDelta = world_.Time().unscaledDeltaTime;
  const engine::Device& device = world_.Platform();
  if (device.ScreenWidth() != screenWidth_ || device.ScreenHeight() != screenHeight_) {
    screenWidth_ = device.ScreenWidth();
    screenHeight_ = device.ScreenHeight();
    frame.screen = std::make_pair(screenWidth_, screenHeight_);
  }
  // Swapping with the new frame's empty lists also clears the pending ones, so nothing is recorded
  // twice.
  frame.keys.swap(keys_);
  frame.focus.swap(focus_);
  Write(RecordingLine(frame));
  // Write may just have failed, and such a frame is not counted.
  if (IsRecording()) ++frames_;
  if (frames_ % kFramesPerFlush == 0) Flush();
  return frame.fingers;
}

// A stream holds what it was given until it is flushed: a full disk shows only then.
void InputRecorder::Flush() {
  if (!IsRecording()) return;
  out_.flush();
  if (!out_) Fail("writing");
}

void InputRecorder::Fail(const char* what) {
  engine::DebugLog::Error("Recording: " + std::string(what) + " " + file_.string() +
                          " failed; the rest of the session is not recorded");
  failed_ = true;
}

bool InputRecorder::Finish() {
  // The destructor calls this again after an explicit Finish; the second call only repeats the
  // result.
  if (finished_) return !failed_;
  finished_ = true;
  if (IsRecording()) {
    Write(std::string(kRecordingEnd) + "\n");
    Flush();
    out_.close();
    // Closing can fail too. Checking failed_ first avoids logging a second failure after Write or
    // Flush.
    if (!failed_ && out_.fail()) Fail("closing");
  }
  if (!failed_) engine::DebugLog::Info("Recorded " + std::to_string(frames_) + " frames to " + file_.string());
  else engine::DebugLog::Error("Recording: " + file_.string() + " holds only the first " + std::to_string(frames_) +
                               " frames of the session");
  return !failed_;
}
