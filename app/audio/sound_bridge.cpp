/*
 * Turns the state of the world's audio sources into one list of wanted voices per frame. Update
 * learns clip names, reads the new part of the play log, gives a main voice to a source that is
 * playing, adds voices for the logged one-shots it can place, and submits the whole list to the
 * mixer. Voice ids come from one counter, and a fresh id is what makes the mixer start a sound
 * anew.
 */
#include "app/audio/sound_bridge.h"

#include <algorithm>
#include <cmath>

#include "app/audio/synthesis.h"
#include "engine/debug_log.h"
#include "engine/scene_object.h"

SoundBridge::SoundBridge(engine::World& world) : world_(world) {
  // Last in the frame, so what is heard is what the frame ended with.
  world.AddSystem(engine::FramePhase::EndOfFrame, [this] { Update(); });
}

void SoundBridge::Attach(std::shared_ptr<VoiceMixer> mixer) {
  mixer_ = std::move(mixer);
  // Plays logged before there was anything to hear them are history, not news.
  playsSeen_ = world_.Module<engine::AudioMixer>().Plays().Total();
}

void SoundBridge::Learn(const engine::AudioClipPtr& clip) {
  // The first clip seen under a name is kept; a later one with the same name is ignored.
  if (clip && !clip->name.empty()) clipsByName_.try_emplace(clip->name, clip);
}

bool SoundBridge::Held(const engine::AudioSource& source) const {
  return source.IsPaused() || world_.Module<engine::AudioMixer>().IsPaused() || world_.Time().timeScale <= 0.0f;
}

// A muted source still gets a voice, at zero gain, so its place in the clip keeps moving.
float SoundBridge::Gain(const engine::AudioSource& source) const { return source.mute ? 0.0f : source.volume; }

void SoundBridge::Update() {
  if (!mixer_) return;
  engine::AudioMixer& audio = world_.Module<engine::AudioMixer>();
  const std::vector<engine::AudioSource*> sources = world_.FindAll<engine::AudioSource>();
  for (engine::AudioSource* source : sources) {
    Learn(source->clip);
    Learn(source->PlayingClip());
  }

  // What the log says happened this frame: restarts of main clips, and new one-shots.
  const engine::PlayLog& log = audio.Plays();
  const auto& plays = log.Entries();
  if (log.Total() < playsSeen_) playsSeen_ = 0;  // the log was cleared
  std::unordered_map<std::string, int> restarted;
  std::vector<const engine::PlayRecord*> newShots;
  // Capped by the entries still held: with 130 logged, 120 seen and 64 held, the last 10 are read.
  const size_t fresh = std::min(log.Total() - playsSeen_, plays.size());
  for (size_t i = plays.size() - fresh; i < plays.size(); ++i) {
    if (plays[i].oneShot) newShots.push_back(&plays[i]);
    else ++restarted[plays[i].sourcePath];
  }
  playsSeen_ = log.Total();
  std::unordered_map<std::string, std::vector<engine::AudioSource*>> byPath;
  if (!restarted.empty() || !newShots.empty())
    for (engine::AudioSource* source : sources) byPath[source->Object().Path()].push_back(source);

  std::erase_if(mains_, [](const auto& entry) { return !entry.second.source; });
  std::vector<VoiceMixer::Wish> wishes;
  for (engine::AudioSource* source : sources) {
    MainVoice& voice = mains_[source];
    // A source met for the first time has an empty entry, which fails this test and is filled in.
    if (voice.source.Get() != source) voice = MainVoice{source, nextId_++, nullptr};
    const engine::AudioClipPtr& playing = source->PlayingClip();
    if (!playing) {
      voice.clip = nullptr;
      continue;
    }
    // A restart of the same clip shows only in the log, so it is matched by path, and sources
    // sharing a path restart together.
    const bool fresh = voice.clip != playing.get() ||
                       (!restarted.empty() && restarted.count(source->Object().Path()) > 0);
    if (fresh) {
      voice.id = nextId_++;
      voice.clip = playing.get();
    }
    synthesis::EnsureSamples(*playing, mixer_->SampleRate());
    wishes.push_back({voice.id, playing, Gain(*source), source->pitch, source->loop, Held(*source), source->Time()});
  }

  for (const engine::PlayRecord* record : newShots) {
    auto clip = clipsByName_.find(record->clip);
    if (clip == clipsByName_.end()) {
      if (unknownShots_.insert(record->clip).second)
        engine::DebugLog::Warning("Sound: no clip called '" + record->clip + "' is known, so its one-shot is not heard");
      continue;
    }
    auto holders = byPath.find(record->sourcePath);
    if (holders == byPath.end() || holders->second.empty()) continue;
    engine::AudioSource* source = holders->second.front();
    const float volume = source->volume;
    // Kept relative to the source's volume, so later volume changes still act on the shot: logged
    // at 0.4 on a source at 0.8 gives 0.5.
    const float scale = volume > 0.0f ? std::clamp(record->volume / volume, 0.0f, 1.0f) : 1.0f;
    const float pitch = std::isfinite(record->pitch) && record->pitch > 0.01f ? record->pitch : 1.0f;
    synthesis::EnsureSamples(*clip->second, mixer_->SampleRate());
    // A 2 second clip at pitch 0.5 may last 4 seconds, plus a quarter second of slack.
    shots_.push_back({source, clip->second, nextId_++, scale, world_.Time().time + clip->second->length / pitch + 0.25});
  }
  // A source that is merely held keeps its shots. A shot dropped here gets no wish, so the mixer
  // fades it.
  std::erase_if(shots_, [&](const ShotVoice& shot) {
    const engine::AudioSource* source = shot.source.Get();
    return !source || !source->IsActiveAndEnabled() || (!source->IsPlaying() && !Held(*source)) ||
           world_.Time().time > shot.endsAt;
  });
  for (const ShotVoice& shot : shots_) {
    const engine::AudioSource& source = *shot.source;
    wishes.push_back({shot.id, shot.clip, Gain(source) * shot.scale, source.pitch, false, Held(source), 0.0});
  }
  mixer_->Submit(wishes, audio.Volume());
}
