#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/audio/voice_mixer.h"
#include "engine/audio.h"
#include "engine/world.h"

// Lets the player hear what the game's audio sources are doing. The engine's sources only
// keep time; once a frame this reads them (and the log of plays, for one-shots) and tells
// the mixer which clips sound, from where, how loud and how fast. Loudness is the source's
// own volume, so the player's "Sound" and "Music" switches, which the sound service turns
// into source volumes, are heard as they are meant to be.
class SoundBridge : public engine::WorldModule {
 public:
  explicit SoundBridge(engine::World& world);

  // Until a mixer is attached the bridge does nothing: headless runs pay for no sound.
  void Attach(std::shared_ptr<VoiceMixer> mixer);
  const std::shared_ptr<VoiceMixer>& Mixer() const { return mixer_; }

 private:
  struct MainVoice {
    engine::Ref<engine::AudioSource> source;
    uint64_t id = 0;
    const engine::AudioClip* clip = nullptr;
  };
  struct ShotVoice {
    engine::Ref<engine::AudioSource> source;
    engine::AudioClipPtr clip;
    uint64_t id = 0;
    float scale = 1.0f;
    double endsAt = 0.0;  // game time; a safety net should the source never say
  };

  void Update();
  void Learn(const engine::AudioClipPtr& clip);
  bool Held(const engine::AudioSource& source) const;
  float Gain(const engine::AudioSource& source) const;

  engine::World& world_;
  std::shared_ptr<VoiceMixer> mixer_;
  size_t playsSeen_ = 0;
  uint64_t nextId_ = 1;
  std::unordered_map<const engine::AudioSource*, MainVoice> mains_;
  std::vector<ShotVoice> shots_;
  // One-shots are logged by clip name only; this maps a name to a clip seen on a source.
  std::unordered_map<std::string, engine::AudioClipPtr> clipsByName_;
  std::unordered_set<std::string> unknownShots_;
};
