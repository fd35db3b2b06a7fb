/*
 * Keeps time for sounds and produces none itself. A source checks a clip, starts its clock and
 * adds a record to the mixer's play log. The mixer then moves the clocks of its switched-on
 * sources in the AfterStep phase, and that is where clips run out or loop. Sources join the mixer
 * in Wake and must leave it when destroyed, because it holds plain pointers to them.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/debug_log.h"

namespace engine {

namespace {

// Playback time is a sum of float frame steps; an end that is due "now" must not slip a frame.
constexpr double kEndEpsilon = 1e-6;

// NaN would pass straight through std::clamp, so it is caught first; infinity also becomes 0, not
// 1.
float Clamp01(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, float lengthSeconds) {
  auto made = std::make_shared<AudioClip>();
  made->name = std::move(name);
  made->length = lengthSeconds;
  return made;
}

size_t PlayLog::Count(std::string_view clip) const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const PlayRecord& r) { return r.clip == clip; }));
}

const PlayRecord* PlayLog::Last(std::string_view clip) const {
  // Newest first, so the first match is the latest. The pointer holds until its entry is dropped
  // at capacity or cleared.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->clip == clip) return &*it;
  return nullptr;
}

// ---- mixer ------------------------------------------------------------------

AudioMixer::AudioMixer(World& world) : world_(world) {
  world.AddSystem(FramePhase::AfterStep, [this] { Advance(); });
}

void AudioMixer::SetVolume(float volume) {
  if (std::isnan(volume)) {
    DebugLog::Error("Audio: the master volume must be a number");
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::Unregister(AudioSource& source) { std::erase(sources_, &source); }

void AudioMixer::Advance() {
  if (paused_) return;
  const Clock& clock = world_.Time();
  for (AudioSource* source : sources_)
    if (source->IsActiveAndEnabled()) source->Advance(clock.deltaTime, clock.frameCount);
}

// ---- source -----------------------------------------------------------------

void AudioSource::Wake() {
  mixer_ = &GetWorld().Module<AudioMixer>();
  mixer_->Register(*this);
}

void AudioSource::Start() {
  if (playOnWake) Play();
}

void AudioSource::OnEnabled() {
  // The first switch-on is followed by Start, which plays; fields set right after the
  // component was added are honoured that way.
  if (HasStarted() && playOnWake) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() {
  if (mixer_) mixer_->Unregister(*this);
  mixer_ = nullptr;
}

bool AudioSource::CanPlay(const AudioClipPtr& candidate) const {
  const std::string where = "Audio source on '" + Object().Path() + "'";
  if (!candidate) {
    DebugLog::Error(where + " has no clip to play");
    return false;
  }
  if (!std::isfinite(candidate->length) || candidate->length <= 0.0f) {
    DebugLog::Error(where + ": clip '" + candidate->name + "' has no length");
    return false;
  }
  // Record dereferences mixer_, so a source without one is turned away here.
  if (!IsActiveAndEnabled() || !mixer_) {
    DebugLog::Warning(where + " cannot play '" + candidate->name + "' while it is switched off");
    return false;
  }
  return true;
}

void AudioSource::Record(const AudioClip& played, bool oneShot, float volumeScale) {
  const Clock& clock = GetWorld().Time();
  // Each factor is clamped before they are multiplied: volume 0.5 with scale 2 logs 0.5, not 1.
  // The master volume is not included.
  mixer_->Plays().Add(PlayRecord{played.name, Object().Path(), clock.time, clock.frameCount, oneShot,
                                 Clamp01(volume) * Clamp01(volumeScale), pitch, mute});
}

void AudioSource::Play() {
  if (!CanPlay(clip)) return;
  // Held apart from `clip`, so reassigning that field mid-play does not change the length being
  // timed.
  playingClip_ = clip;
  playing_ = true;
  paused_ = false;
  time_ = 0.0;
  startFrame_ = GetWorld().Time().frameCount;
  Record(*clip, false, 1.0f);
}

void AudioSource::PlayOneShot(const AudioClipPtr& shot, float volumeScale) {
  if (!CanPlay(shot)) return;
  // A paused source stays paused: the shot is logged now, but its clock waits for UnPause or Play.
  shots_.push_back(Shot{shot, 0.0, GetWorld().Time().frameCount});
  Record(*shot, true, volumeScale);
}

void AudioSource::EndMain() {
  playing_ = false;
  time_ = 0.0;
  playingClip_.reset();
}

void AudioSource::Stop() {
  EndMain();
  paused_ = false;
  shots_.clear();
}

void AudioSource::Pause() {
  // An idle source ignores the call, so a one-shot asked for later is not held back.
  if (playing_ || !shots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::IsPlaying() const { return (playing_ || !shots_.empty()) && !paused_; }

float AudioSource::SafePitch() const { return std::isfinite(pitch) && pitch > 0.0f ? pitch : 0.0f; }

void AudioSource::Advance(double seconds, int64_t frame) {
  if (paused_) return;
  const double step = seconds * SafePitch();
  if (playing_ && frame > startFrame_) {
    time_ += step;
    const double length = playingClip_->length;
    if (time_ + kEndEpsilon >= length) {
      if (!loop) {
        EndMain();
      } else {
        // Keeps the overshoot so that loops do not drift: 2.3 s into a 2 s clip carries on at 0.3.
        // A time just short of the end, such as 1.9999995, comes through fmod unchanged and is set
        // to 0 by the next line.
        time_ = std::fmod(time_, length);
        if (time_ + kEndEpsilon >= length) time_ = 0.0;
      }
    }
  }
  for (Shot& shot : shots_)
    if (frame > shot.startFrame) shot.time += step;
  // One-shots end here whatever `loop` says.
  std::erase_if(shots_, [](const Shot& shot) { return shot.time + kEndEpsilon >= shot.clip->length; });
}

}  // namespace engine
