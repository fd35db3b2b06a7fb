#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/replay/recording.h"
#include "engine/input.h"
#include "engine/world.h"

// Sits between the world and where its input comes from, and writes down every frame:
// its real length, the screen size when it changed, the keys and the finger changes. The
// lengths are read off the world's clock, which keeps them as floats: the loops that drive
// a recorded world step by float lengths, so nothing is lost.
class InputRecorder : public engine::InputSource {
 public:
  // Starts the file at once; a file that cannot be written is logged and the session
  // goes on unrecorded.
  InputRecorder(engine::World& world, engine::InputSource& from, const std::filesystem::path& file, uint64_t seed);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  bool IsRecording() const { return out_.is_open() && !failed_; }
  long long FramesWritten() const { return frames_; }
  // A key pressed between frames belongs to the frame that runs next.
  void NoteKey(GameKey key) { keys_.push_back(key); }
  // So does a change of the application's focus.
  void NoteFocus(bool focused) { focus_.push_back(focused); }
  std::vector<engine::FingerEvent> Collect() override;
  // Writes the closing line and closes the file; frames after it are not recorded.
  // False when any of the session could not be written.
  bool Finish();

 private:
  void Write(const std::string& text);
  void Flush();
  void Fail(const char* what);

  engine::World& world_;
  engine::InputSource& from_;
  std::filesystem::path file_;
  std::ofstream out_;
  std::vector<GameKey> keys_;
  std::vector<bool> focus_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  long long frames_ = 0;
  bool failed_ = false;
  bool finished_ = false;
};
