/*
 * Plays effects, a looping effect layer, voice lines and music through separate sources, so that
 * each can be started and stopped on its own. Callers hand over a clip; a missing one is logged
 * and nothing plays, and some calls also give way while their source is busy. PlaySingle and
 * PlayVoiceline lower the music with a pair of timed fades, one down and one back up. The sound
 * switch is read from the settings on waking and changed later through SwitchEffects; it governs
 * the effect and voice volumes and leaves the music source alone.
 */
#include "game/core/SoundManager.h"

#include <exception>
#include <string>
#include <string_view>

#include "engine/debug_log.h"
#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "kits/tween/value_tweens.h"

engine::Ref<SoundManager> SoundManager::instance;

namespace {

constexpr float kDuckedVolume = 0.1f;
constexpr float kDuckFadeSeconds = 0.1f;

// A missing clip is a scene mistake: say which call met it, and play nothing.
bool Usable(const SoundManager::Clip& clip, std::string_view operation) {
  if (clip) return true;
  engine::DebugLog::Error("SoundManager." + std::string(operation) + " was given no clip; nothing plays");
  return false;
}

// Returns null for an empty list or a missing clip, both logged. Otherwise the pointer leads into
// the caller's vector, so it is good only while that vector stays unchanged. The index relies on
// Range leaving out its upper bound: 3 clips have to give 0, 1 or 2.
const SoundManager::Clip* PickOne(engine::Random& chance, const std::vector<SoundManager::Clip>& clips,
                                  std::string_view operation) {
  if (clips.empty()) {
    engine::DebugLog::Error("SoundManager." + std::string(operation) + " was given no clips; nothing plays");
    return nullptr;
  }
  const SoundManager::Clip& picked = clips[static_cast<size_t>(chance.Range(0, static_cast<int>(clips.size())))];
  return Usable(picked, operation) ? &picked : nullptr;
}

// Both lambdas hold the source by reference, so it has to stay alive until the fade is over, delay
// included.
tween::Tween& FadeMusic(engine::AudioSource& music, float to, float delay) {
  return tween::Value(
             music, [&music] { return music.volume; }, [&music](const float& volume) { music.volume = volume; }, to,
             kDuckFadeSeconds)
      .Curve(tween::Ease::Linear)
      .StartAfter(delay);
}

}  // namespace

void SoundManager::Wake() {
  if (!engine::ClaimSingleton(instance, *this, true)) return;
  // The settings panels apply the stored switch only when they start, after the title
  // has already played its first sounds: a player who turned sound off hears none.
  soundOff_ = GetWorld().Settings().GetInt("Sound") == 1;
  // With the switch on, the sources keep the volumes they already have.
  if (soundOff_) ApplyEffectVolume();
}

// Starts both fades at once, the second one delayed. For a clip of 2 seconds the music sinks to
// 0.1 within 0.1 seconds, stays there, and climbs from second 2 to full volume at 2.1. The
// previous pair is killed first, since its pending restore would raise the music in the middle of
// the new clip.
void SoundManager::DuckMusic(float seconds) {
  engine::AudioSource& music = *BackgroundmusicSource;
  // Ducks do not nest: the latest effect decides when the music comes back.
  for (const engine::Ref<tween::Motion>& fade : {duckDown_, duckRestore_})
    if (fade) fade->Kill();
  duckDown_ = &FadeMusic(music, kDuckedVolume, 0.0f);
  duckRestore_ = &FadeMusic(music, 1.0f, seconds);
}

void SoundManager::PlaySingle(const Clip& clip) {
  // A sound already playing wins. Returning here, before DuckMusic, keeps the music from being
  // lowered for a clip that is not played.
  if (!Usable(clip, "PlaySingle") || efxSource->IsPlaying()) return;
  efxSource->loop = false;
  efxSource->clip = clip;
  DuckMusic(clip->length);
  efxSource->Play();
}

// Has no busy test, so it replaces the clip on the source, and it loops until a call such as
// StopPlaySingle ends it. The music is not ducked.
void SoundManager::PlayMulti(const Clip& clip) {
  if (!Usable(clip, "PlayMulti")) return;
  efxSource->loop = true;
  efxSource->clip = clip;
  efxSource->Play();
}

void SoundManager::StopPlaySingle() {
  engine::AudioSource& music = *BackgroundmusicSource;
  // Has to be read before the tweens are killed, because a killed restore fade can no longer tell
  // that the music was lowered.
  const bool ducked = duckRestore_ && duckRestore_->IsPlaying();
  tween::KillTweensOf(music.Object());
  // Killing a duck halfway would leave the music down at its ducked volume for good.
  if (ducked) duckRestore_ = &FadeMusic(music, 1.0f, 0.0f);
  efxSource->Stop();
  efxSource->loop = false;
}

void SoundManager::PlaySingleAtEnd(const Clip& clip) {
  if (!Usable(clip, "PlaySingleAtEnd") || efxSource->IsPlaying()) return;
  // StopPlayingMusicWithVolume leaves this source at volume 0. Setting it from the switch makes
  // the source audible again, or keeps it silent while sound is off.
  efxSource->volume = EffectVolume();
  efxSource->clip = clip;
  efxSource->Play();
}

void SoundManager::PlaySingleAtEndAndStop(const Clip& clip) {
  if (!Usable(clip, "PlaySingleAtEndAndStop") || efxSource->IsPlaying()) return;
  efxSource->clip = clip;
  efxSource->loop = false;
  efxSource->Play();
}

void SoundManager::RandomizeSfx(const std::vector<Clip>& clips) {
  const Clip* picked = PickOne(GetWorld().Rng(), clips, "RandomizeSfx");
  if (!picked) return;
  efxSource->loop = false;
  efxSource->clip = *picked;
  efxSource->pitch = GetWorld().Rng().Range(lowPitchRange, highPitchRange);
  efxSource->Play();
}

void SoundManager::PlaySingleForSec(const Clip& clip, float seconds) {
  if (!Usable(clip, "PlaySingleForSec")) return;
  efxSource->clip = clip;
  efxSource->Play();
  StartRoutine(StopPlaySingleAfter(seconds));
}

engine::Routine SoundManager::StopPlaySingleAfter(float seconds) {
  co_await engine::Seconds(seconds);
  StopPlaySingle();
}

void SoundManager::StopPlayingMusicWithVolume() {
  efxSource->volume = 0.0f;
  efxSource->Stop();
}

// Starts nothing: it sets the loop flag, which PlaySingleAtEnd and PlayMusicInDrag leave as they
// find it.
void SoundManager::PlayMusicInLoop(bool Loop) { efxSource->loop = Loop; }

void SoundManager::PlayMusicInDrag(const Clip& clip) {
  if (!Usable(clip, "PlayMusicInDrag") || efxSource->IsPlaying()) return;
  efxSource->clip = clip;
  efxSource->Play();
}

void SoundManager::PlayMusicEfxBGInLoop(const Clip& clip) {
  if (!Usable(clip, "PlayMusicEfxBGInLoop")) return;
  efxBackgrondSource->volume = EffectVolume();
  efxBackgrondSource->clip = clip;
  efxBackgrondSource->loop = true;
  efxBackgrondSource->Play();
}

void SoundManager::StopPlayingEfxBGMusicWithVolume() {
  efxBackgrondSource->volume = 0.0f;
  efxBackgrondSource->Stop();
}

void SoundManager::PlayIndependentSound(const Clip& clip) {
  // Tests the volume and not the switch, so it also plays nothing after StopPlayingMusicWithVolume
  // has set the volume to 0.
  if (!Usable(clip, "PlayIndependentSound") || efxSource->volume <= 0.0f) return;
  PlayOnOwnObject(clip, 1.0f);
}

void SoundManager::PlayIndependentSoundRandomPitch(const Clip& clip, float minPitch, float maxPitch) {
  if (!Usable(clip, "PlayIndependentSoundRandomPitch") || soundOff_) return;
  PlayOnOwnObject(clip, GetWorld().Rng().Range(minPitch, maxPitch));
}

// A new object for each sound lets sounds overlap without cutting off a shared source.
// ApplyEffectVolume does not reach the new source, so callers have to check that sound is on
// before they come here.
void SoundManager::PlayOnOwnObject(const Clip& clip, float pitch) {
  engine::SceneObject& holder = GetWorld().CreateObject("IndependentSound " + clip->name);
  auto& source = holder.AddComponent<engine::AudioSource>();
  source.clip = clip;
  source.pitch = pitch;
  source.Play();
  GetWorld().Destroy(holder, clip->length);
}

// Unlike the overload without a clip, this one plays on the effect layer's source and leaves the
// music source alone.
void SoundManager::PlayBackgroundMusic(const Clip& clip) {
  if (!Usable(clip, "PlayBackgroundMusic")) return;
  efxBackgrondSource->clip = clip;
  efxBackgrondSource->Play();
}

void SoundManager::PlayBackgroundMusic() {
  // Music is a nicety: a fault here must never stop the button that asked for it.
  try {
    engine::AudioSource& music = *BackgroundmusicSource;
    music.SetEnabled(false);
    music.SetEnabled(true);
    // StopBackgroundMusic leaves the volume at 0; without this line the music would run unheard.
    music.volume = 1.0f;
    music.Play();
  } catch (const std::exception& error) {
    engine::DebugLog::Warning(std::string("SoundManager could not restart the music: ") + error.what());
  }
}

void SoundManager::StopBackgroundMusic() {
  BackgroundmusicSource->volume = 0.0f;
  BackgroundmusicSource->Stop();
}

void SoundManager::ChangeBackgroundMusic(const Clip& clip) {
  if (!Usable(clip, "ChangeBackgroundMusic")) return;
  BackgroundmusicSource->clip = clip;
}

void SoundManager::PlayVoiceline(const Clip& clip) {
  if (!Usable(clip, "PlayVoiceline") || VoiceLinesSource->IsPlaying()) return;
  VoiceLinesSource->loop = false;
  VoiceLinesSource->clip = clip;
  DuckMusic(clip->length);
  VoiceLinesSource->Play();
}

void SoundManager::RandomizeVoiceLine(const std::vector<Clip>& clips) {
  const Clip* picked = PickOne(GetWorld().Rng(), clips, "RandomizeVoiceLine");
  if (!picked) return;
  VoiceLinesSource->clip = *picked;
  VoiceLinesSource->pitch = GetWorld().Rng().Range(lowPitchRange, highPitchRange);
  VoiceLinesSource->Play();
}

void SoundManager::StopEfxWithVolume() { SwitchEffects(false); }

void SoundManager::PlayEfxWithVolume() { SwitchEffects(true); }

// The flag is set first because EffectVolume derives the new volume from it. The sources are
// stopped when switching on as well, so a clip that was running at volume 0 is not suddenly heard
// halfway through.
void SoundManager::SwitchEffects(bool on) {
  soundOff_ = !on;
  for (const engine::Ref<engine::AudioSource>& source : {VoiceLinesSource, efxSource}) source->Stop();
  ApplyEffectVolume();
}

void SoundManager::ApplyEffectVolume() {
  // The looping effect layer is an effect too: it follows the switch but keeps its place,
  // since the tool that started it is the one that stops it.
  for (const engine::Ref<engine::AudioSource>& source : {VoiceLinesSource, efxSource, efxBackgrondSource})
    if (engine::AudioSource* set = source.Get()) set->volume = EffectVolume();
}
