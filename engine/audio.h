#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/world.h"

namespace engine {

// A named sound of a known length. The samples stay empty until a synthesiser fills
// them; playback here only keeps time, so a clip without samples plays as silence.
struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds
  int sampleRate = 0;
  std::vector<float> samples;  // mono

  static std::shared_ptr<AudioClip> Make(std::string name, float lengthSeconds);
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// One request to hear a clip, as the play log keeps it.
struct PlayRecord {
  std::string clip;
  std::string sourcePath;  // the source's object, from the root down
  double gameTime = 0.0;
  int64_t frame = 0;
  bool oneShot = false;
  float volume = 1.0f;  // the source's volume, times the one-shot's scale
  float pitch = 1.0f;
  bool muted = false;
};

class AudioSource;

// The latest plays asked of the world's sources, in order. A long session plays without
// end, so only the most recent kCapacity are kept; Total counts every play since the
// last Clear, so a reader that remembers it can tell which entries are new.
class PlayLog {
 public:
  static constexpr size_t kCapacity = 4096;

  const std::deque<PlayRecord>& Entries() const { return entries_; }
  size_t Count() const { return entries_.size(); }
  size_t Count(std::string_view clip) const;
  size_t Total() const { return total_; }
  // The latest play of the clip, or nullptr when it never played.
  const PlayRecord* Last(std::string_view clip) const;
  void Clear() {
    entries_.clear();
    total_ = 0;
  }

 private:
  friend class AudioSource;

  void Add(PlayRecord record) {
    if (entries_.size() == kCapacity) entries_.pop_front();
    entries_.push_back(std::move(record));
    ++total_;
  }

  std::deque<PlayRecord> entries_;
  size_t total_ = 0;
};

// What the player's ears have in common: a global pause that holds every source where
// it is, a master volume, and the log of every play.
class AudioMixer : public WorldModule {
 public:
  explicit AudioMixer(World& world);

  void SetPaused(bool paused) { paused_ = paused; }
  bool IsPaused() const { return paused_; }
  // Clamped to 0..1; anything that is not a number leaves the volume as it was.
  void SetVolume(float volume);
  float Volume() const { return volume_; }

  PlayLog& Plays() { return plays_; }
  const PlayLog& Plays() const { return plays_; }

 private:
  friend class AudioSource;

  void Register(AudioSource& source) { sources_.push_back(&source); }
  void Unregister(AudioSource& source);
  void Advance();

  World& world_;
  bool paused_ = false;
  float volume_ = 1.0f;
  PlayLog plays_;
  std::vector<AudioSource*> sources_;
};

// Plays clips on a scene object: one main clip that can loop, pause and resume, and
// any number of overlapping one-shots. Time runs with the game clock, times the pitch.
class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  bool loop = false;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed; 0 or below (or not a number) holds still
  bool mute = false;
  bool playOnWake = false;  // plays when it starts and whenever it is switched on again

  // Plays `clip` from its start, cutting whatever the main clip was doing.
  void Play();
  // Stops the main clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip over whatever is playing, once, without touching `clip`.
  void PlayOneShot(const AudioClipPtr& shot, float volumeScale = 1.0f);

  // True while the main clip or a one-shot is sounding (a globally paused source
  // still counts; a source paused on its own does not).
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  // Seconds into the main clip; 0 when it is not playing.
  double Time() const { return playing_ ? time_ : 0.0; }
  // The clip the main playback is sounding, which `clip` may since have been changed from.
  const AudioClipPtr& PlayingClip() const { return playingClip_; }

 protected:
  void Wake() override;
  void Start() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  struct Shot {
    AudioClipPtr clip;
    double time = 0.0;
    int64_t startFrame = 0;
  };

  friend class AudioMixer;

  // A play starts in the frame it was asked for and first moves in the next one, so a
  // clip sounds for exactly its length of game time.
  void Advance(double seconds, int64_t frame);
  bool CanPlay(const AudioClipPtr& candidate) const;
  void EndMain();
  void Record(const AudioClip& played, bool oneShot, float volumeScale);
  float SafePitch() const;

  AudioMixer* mixer_ = nullptr;
  AudioClipPtr playingClip_;
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0.0;
  int64_t startFrame_ = 0;
  std::vector<Shot> shots_;
};

}  // namespace engine
