#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"

// What the speakers play: a set of voices, each a clip with its own place, gain, speed
// and looping. The game side says once a frame which voices should sound and how loud;
// the audio side mixes them at its own pace. Gains glide to their new value and voices
// that go away fade out, so nothing clicks when the game changes its mind mid-buffer.
class VoiceMixer {
 public:
  // One voice as the game wants it now.
  struct Wish {
    uint64_t id = 0;              // the same id, frame after frame, is the same voice
    engine::AudioClipPtr clip;    // must carry samples; never changed once handed over
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool held = false;            // paused where it is
    double startSeconds = 0.0;    // where a voice that is new starts
  };

  explicit VoiceMixer(int sampleRate);

  int SampleRate() const { return rate_; }
  // Replaces the set of voices; any voice not named fades out.
  void Submit(const std::vector<Wish>& wishes, float masterGain);
  // Mixes the next stretch of mono sound; safe from the audio thread.
  void Mix(float* out, int count);
  // Voices still sounding or fading; for tests and the curious.
  size_t ActiveVoices() const;

 private:
  struct Playing {
    engine::AudioClipPtr clip;
    double position = 0.0;  // in the clip's samples
    float gain = 0.0f;
    float targetGain = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool held = false;
    bool wanted = true;
    bool ended = false;  // ran off its end; it stays silent while the game still names it
  };

  int rate_;
  float gainStep_;
  mutable std::mutex mutex_;
  std::unordered_map<uint64_t, Playing> voices_;
  float master_ = 1.0f;
  float masterTarget_ = 1.0f;
};
