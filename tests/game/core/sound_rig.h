/*
 * Sets up a scene object carrying the sound service, with one child object for each audio source,
 * and joins sources and named clips to it. All the wiring happens in the constructor, so a test
 * builds the rig on its world, runs frames and then asks for play counts by clip name. The rig
 * holds references into the world, which therefore has to outlive it.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/world.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"

namespace sound_rig {

// The sound service and the haptics switch as the main scene sets them up, with clips of
// round lengths so that tests can time them, and the title music already playing.
class SoundRig {
 public:
  // root has to stay the first member: members are initialised in declaration order, and Source()
  // hangs its child objects on root.
  explicit SoundRig(engine::World& world)
      : root(world.CreateObject("SoundManager")),
        sound(root.AddComponent<SoundManager>()),
        efx(Source("efxSource")),
        effectLayer(Source("efxBackgrondSource")),
        music(Source("BackgroundmusicSource")),
        voice(Source("VoiceLinesSource")),
        vibration(world.CreateObject("VibrationManager").AddComponent<VibrationManager>()),
        mixer(world.Module<engine::AudioMixer>()) {
    sound.efxSource = &efx;
    sound.efxBackgrondSource = &effectLayer;
    sound.BackgroundmusicSource = &music;
    sound.VoiceLinesSource = &voice;
    sound.btnsound = Clip("btnsound", 0.25f);
    sound.PanelOpen = Clip("PanelOpen", 0.5f);
    sound.PanelClose = Clip("PanelClose", 0.5f);
    sound.Donebutton = Clip("Donebutton", 1.0f);
    sound.ActivityDone = Clip("ActivityDone", 2.0f);
    sound.CoinsCollection = Clip("CoinsCollection", 1.0f);
    sound.HairComb = Clip("HairComb", 1.0f);
    sound.HairDrying = Clip("HairDrying", 3.0f);
    sound.playVoiceline = Clip("playVoiceline", 2.0f);
    sound.titleBGM = Clip("titleBGM", 60.0f);
    sound.IngameBG = Clip("IngameBG", 60.0f);
    // Clips() appends an index, so these three are logged as ShortActivityEnd0, ShortActivityEnd1
    // and ShortActivityEnd2.
    sound.ShortActivityEnd = Clips("ShortActivityEnd", 3, 0.5f);
    sound.Comments = Clips("Comments", 3, 1.5f);
    music.clip = sound.titleBGM;
    music.loop = true;
    music.Play();
  }

  engine::SceneObject& root;
  SoundManager& sound;
  engine::AudioSource& efx;
  engine::AudioSource& effectLayer;
  engine::AudioSource& music;
  engine::AudioSource& voice;
  VibrationManager& vibration;
  engine::AudioMixer& mixer;

  // The log belongs to the world's mixer, so plays from sources outside this rig count too when
  // their clip has the same name.
  size_t Plays(const std::string& clip) const { return mixer.Plays().Count(clip); }

 private:
  engine::AudioSource& Source(const char* name) { return root.CreateChild(name).AddComponent<engine::AudioSource>(); }
  static SoundManager::Clip Clip(const char* name, float seconds) { return engine::AudioClip::Make(name, seconds); }
  static std::vector<SoundManager::Clip> Clips(const std::string& name, int count, float seconds) {
    std::vector<SoundManager::Clip> clips;
    for (int i = 0; i < count; ++i) clips.push_back(Clip((name + std::to_string(i)).c_str(), seconds));
    return clips;
  }
};

}  // namespace sound_rig
