/*
 * Keeps the playing voices by id and mixes them to mono. Submit marks which voices are wanted and
 * sets their targets; Mix moves the gains towards those targets, advances each voice through its
 * clip and retires the ones that are done. Both hold the same mutex while they touch the voices,
 * so a buffer is mixed from one whole submission.
 */
#include "app/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace {

// About ten milliseconds from silence to full: quick, but no click.
constexpr float kGlideSeconds = 0.01f;

float SafeGain(float gain) { return std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f; }
// A pitch of zero or less, or one that is not finite, becomes 0, which leaves the voice's place
// standing still.
float SafePitch(float pitch) { return std::isfinite(pitch) && pitch > 0.0f ? std::min(pitch, 4.0f) : 0.0f; }

float Approach(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

}  // namespace

// At 44100 a gain moves by 1/441 per sample. A rate of at least 1 keeps the division valid.
VoiceMixer::VoiceMixer(int sampleRate)
    : rate_(std::max(sampleRate, 1)), gainStep_(1.0f / (kGlideSeconds * static_cast<float>(rate_))) {}

void VoiceMixer::Submit(const std::vector<Wish>& wishes, float masterGain) {
  std::lock_guard lock(mutex_);
  masterTarget_ = SafeGain(masterGain);
  for (auto& [id, voice] : voices_) voice.wanted = false;
  for (const Wish& wish : wishes) {
    if (!wish.clip || wish.clip->samples.empty() || wish.clip->sampleRate <= 0) continue;
    auto [found, isNew] = voices_.try_emplace(wish.id);
    Playing& voice = found->second;
    // Only a new id or a changed clip reads the start time; a known voice keeps its own place.
    if (isNew || voice.clip != wish.clip) {
      voice = Playing{};
      voice.clip = wish.clip;
      const double start = std::isfinite(wish.startSeconds) ? std::max(0.0, wish.startSeconds) : 0.0;
      voice.position = start * wish.clip->sampleRate;
      const auto length = static_cast<double>(wish.clip->samples.size());
      // Starting 5 s into a looped 2 s clip lands at 1 s; without looping there is nothing left to
      // play.
      if (voice.position >= length) {
        if (wish.loop) voice.position = std::fmod(voice.position, length);
        else voice.ended = true;
      }
    }
    // A voice that ended stays ended. Its entry remains while it is wanted, or the next Submit
    // would start it over.
    voice.wanted = true;
    voice.targetGain = SafeGain(wish.gain);
    voice.pitch = SafePitch(wish.pitch);
    voice.loop = wish.loop;
    voice.held = wish.held;
  }
  // Voices the game forgot fade out in Mix; the ones that ended and are forgotten go now.
  std::erase_if(voices_, [](const auto& entry) { return !entry.second.wanted && entry.second.ended; });
}

void VoiceMixer::Mix(float* out, int count) {
  std::fill(out, out + std::max(count, 0), 0.0f);
  std::lock_guard lock(mutex_);
  for (auto& [id, voice] : voices_) {
    if (voice.ended) continue;
    const std::vector<float>& samples = voice.clip->samples;
    const double length = static_cast<double>(samples.size());
    // Clip samples per output sample: a 22050 clip on a 44100 output at pitch 1 moves by 0.5.
    const double step = static_cast<double>(voice.clip->sampleRate) / rate_ * voice.pitch;
    for (int i = 0; i < count; ++i) {
      const float target = voice.wanted && !voice.held ? voice.targetGain : 0.0f;
      voice.gain = Approach(voice.gain, target, gainStep_);
      if (voice.gain <= 0.0f && voice.held) break;  // silent and holding still: keep the place
      if (voice.gain <= 0.0f && !voice.wanted) {
        voice.ended = true;
        break;
      }
      const auto index = static_cast<size_t>(voice.position);
      const double fraction = voice.position - static_cast<double>(index);
      // The last sample blends into the first when looping, otherwise into itself, so the read
      // stays in bounds.
      const size_t nextIndex = index + 1 < samples.size() ? index + 1 : (voice.loop ? 0 : index);
      const double sample = samples[index] * (1.0 - fraction) + samples[nextIndex] * fraction;
      out[i] += static_cast<float>(sample) * voice.gain;
      // A held voice fades out on the spot, so it later resumes from exactly where it was held.
      if (!voice.held) voice.position += step;
      if (voice.position >= length) {
        if (!voice.loop) {
          voice.ended = true;
          break;
        }
        // A remainder, because one step can be longer than a very short clip.
        voice.position = std::fmod(voice.position, length);
      }
    }
  }
  std::erase_if(voices_, [](const auto& entry) { return !entry.second.wanted && entry.second.ended; });
  // The master gain glides like the voices do; it is applied to the sum.
  for (int i = 0; i < count; ++i) {
    master_ = Approach(master_, masterTarget_, gainStep_);
    out[i] = std::clamp(out[i] * master_, -1.0f, 1.0f);
  }
}

size_t VoiceMixer::ActiveVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const auto& e) { return !e.second.ended; }));
}
