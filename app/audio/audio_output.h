#pragma once

#include <memory>
#include <string>

#include "app/audio/voice_mixer.h"

// The sound card: pulls mixed sound from a mixer, on SDL's audio thread on the desktop
// (audio_output.cpp) and through the page's Web Audio in the browser (audio_output_web.cpp).
class AudioOutput {
 public:
  // Nothing, with the reason, when there is no sound device to open.
  static std::unique_ptr<AudioOutput> Open(std::string& failure);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  const std::shared_ptr<VoiceMixer>& Mixer() const { return mixer_; }
  void SetPaused(bool paused);

 private:
  AudioOutput() = default;
  static void Fill(void* self, unsigned char* stream, int bytes);

  unsigned device_ = 0;
  std::shared_ptr<VoiceMixer> mixer_;
};
