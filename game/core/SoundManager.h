/*
 * Lets callers take a clip from the public fields and hand it to a play method, which decides on
 * the source, the looping and the ducking. One private flag holds the sound switch; the volume of
 * the effect sources and the answer given to outside sources both derive from it, so the two
 * cannot disagree. The music does not follow that flag and has start and stop calls of its own.
 */
#pragma once

#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "kits/tween/motion.h"

// The game's one audio service: four sources and the catalogue of named clips that
// every part of the game plays through it. Effects and voice lines duck the music.
class SoundManager : public engine::Component {
 public:
  using Clip = engine::AudioClipPtr;

  // Shared by many effect methods: one that does not test IsPlaying first replaces the clip
  // playing here.
  engine::Ref<engine::AudioSource> efxSource;
  // Separate from efxSource, so a short effect there does not cut off the loop running here.
  engine::Ref<engine::AudioSource> efxBackgrondSource;
  engine::Ref<engine::AudioSource> BackgroundmusicSource;
  engine::Ref<engine::AudioSource> VoiceLinesSource;
  static engine::Ref<SoundManager> instance;

  Clip EyePluck, HairCap, NailAttach, btnsound, Donebutton, EyeBubbles, Eyespray, Eyepaint, ActivityDone, playbtn,
      StickerRemove, Cutting, CuttingHair, SpraySound, IngameBG, titleBGM, PanelOpen, PanelClose;
  std::vector<Clip> ShortActivityEnd;
  Clip nothanks, levelEnd, UnlockSound, UnlockItemSound, InsufficientCash, SelectionSound, IngameSelectionSound,
      BonusSound, MultiplierSound, HairCutting, ClockTicking, ClothCleaning, HairComb, Nailcutting, HairDrying,
      HairPainting, playVoiceline, NailActivity, HairCleaningActivity, EyePainting, NailDesigning, faceCleaning,
      FacePainting;
  std::vector<Clip> Comments;
  std::vector<Clip> StartLines;
  Clip CoinsCollection, ItemUnlock, itemlocked, lechiSound;

  // Bounds of the random pitch in RandomizeSfx and RandomizeVoiceLine. A pitch of 1.0 is the
  // clip's own, so these defaults vary it by up to 5 percent either way.
  float lowPitchRange = 0.95f;
  float highPitchRange = 1.05f;

  void PlaySingle(const Clip& clip);
  void PlayMulti(const Clip& clip);
  void StopPlaySingle();
  void PlaySingleAtEnd(const Clip& clip);
  void PlaySingleAtEndAndStop(const Clip& clip);
  void RandomizeSfx(const std::vector<Clip>& clips);
  void PlaySingleForSec(const Clip& clip, float seconds);
  void StopPlayingMusicWithVolume();
  void PlayMusicInLoop(bool Loop);
  void PlayMusicInDrag(const Clip& clip);
  void PlayMusicEfxBGInLoop(const Clip& clip);
  void StopPlayingEfxBGMusicWithVolume();
  void PlayIndependentSound(const Clip& clip);
  void PlayIndependentSoundRandomPitch(const Clip& clip, float minPitch, float maxPitch);
  void PlayBackgroundMusic(const Clip& clip);
  void PlayBackgroundMusic();
  void StopBackgroundMusic();
  void ChangeBackgroundMusic(const Clip& clip);
  void PlayVoiceline(const Clip& clip);
  void RandomizeVoiceLine(const std::vector<Clip>& clips);
  void StopEfxWithVolume();
  void PlayEfxWithVolume();

  // The player's "Sound" switch, for the sources of the activities' own tools.
  bool EffectsOn() const { return !soundOff_; }

 protected:
  void Wake() override;

 private:
  // The volume the effect sources play at: the player's "Sound" switch.
  float EffectVolume() const { return soundOff_ ? 0.0f : 1.0f; }
  void SwitchEffects(bool on);
  void ApplyEffectVolume();
  void DuckMusic(float seconds);
  void PlayOnOwnObject(const Clip& clip, float pitch);
  engine::Routine StopPlaySingleAfter(float seconds);

  // True means silent, matching the stored "Sound" value of 1; SwitchEffects takes the opposite
  // sense.
  bool soundOff_ = false;
  // Both halves of the latest duck are kept so that a new duck can cancel them, and StopPlaySingle
  // asks the restore half whether the music still has to be brought back.
  engine::Ref<tween::Motion> duckDown_;
  engine::Ref<tween::Motion> duckRestore_;
};
