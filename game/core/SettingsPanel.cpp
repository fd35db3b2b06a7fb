/*
 * Switches sound, music and vibration on or off: a handler calls the service concerned, swaps its
 * two icons and writes the choice to the settings store. When the panel starts, the stored values
 * are replayed through the same handlers, so the services and icons reach the saved state by the
 * path a press takes. For all three switches a stored 0 means on and 1 means off. The message
 * table makes the handlers reachable by name.
 */
#include "game/core/SettingsPanel.h"

#include "engine/debug_log.h"
#include "engine/settings_store.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "kits/tween/tween_player.h"

const engine::MessageTable& SettingsPanel::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("soundof", &SettingsPanel::soundof),
      engine::Message("soundonn", &SettingsPanel::soundonn),
      engine::Message("Musicof", &SettingsPanel::Musicof),
      engine::Message("Musiconn", &SettingsPanel::Musiconn),
      engine::Message("vibratrationof", &SettingsPanel::vibratrationof),
      engine::Message("vibrationonn", &SettingsPanel::vibrationonn),
      engine::Message("settingbtn", &SettingsPanel::settingbtn),
      engine::Message("crossbtn", &SettingsPanel::crossbtn),
  });
  return table;
}

// The sound service stores nothing itself: its volumes follow the player's choices only
// through here.
void SettingsPanel::Start() {
  const engine::SettingsStore& store = GetWorld().Settings();
  // With 0 stored, soundof runs: it turns the effects on and writes 0 back. A value other than 0
  // or 1 calls neither handler, which leaves the service and the icons as they were.
  const int sound = store.GetInt("Sound");
  if (sound == 0) soundof();
  else if (sound == 1) soundonn();
  const int music = store.GetInt("Music");
  if (music == 0) Musicof();
  else if (music == 1) Musiconn();
  const int vibration = store.GetInt("vibration");
  // The names run the other way here: 1 calls vibratrationof, which switches vibration off, while
  // a 1 for sound calls soundonn, which switches sound off.
  if (vibration == 1) vibratrationof();
  else if (vibration == 0) vibrationonn();
}

void SettingsPanel::soundof() {
  ButtonSound();
  Attempt("Sound on", [] { SoundManager::instance->PlayEfxWithVolume(); });
  Vibrate();
  Show(soundon, true);
  Show(soundoff, false);
  Store("Sound", 0);
}

void SettingsPanel::soundonn() {
  ButtonSound();
  Attempt("Sound off", [] { SoundManager::instance->StopEfxWithVolume(); });
  Vibrate();
  Show(soundoff, true);
  Show(soundon, false);
  Store("Sound", 1);
}

void SettingsPanel::Musicof() {
  ButtonSound();
  Attempt("Music on", [] { SoundManager::instance->PlayBackgroundMusic(); });
  MusicTurnedOn();
  Vibrate();
  Show(musicon, true);
  Show(musicoff, false);
  Store("Music", 0);
}

void SettingsPanel::Musiconn() {
  ButtonSound();
  Attempt("Music off", [] { SoundManager::instance->StopBackgroundMusic(); });
  Vibrate();
  Show(musicoff, true);
  Show(musicon, false);
  Store("Music", 1);
}

void SettingsPanel::vibratrationof() {
  ButtonSound();
  // One last pulse, so the player feels what is being turned off.
  Vibrate();
  Attempt("Vibration off", [] { VibrationManager::instance->OnOffVibration(false); });
  // This pair is opposite to the other two: vibrationon is shown while vibration is off, whereas
  // soundon is shown while sound is on.
  Show(vibrationon, true);
  Show(vibrationoff, false);
  Store("vibration", 1);
}

void SettingsPanel::vibrationonn() {
  ButtonSound();
  Attempt("Vibration on", [] { VibrationManager::instance->OnOffVibration(true); });
  Show(vibrationoff, true);
  Show(vibrationon, false);
  Store("vibration", 0);
}

void SettingsPanel::SetOpenAnimation(bool playing) {
  Attempt("Settings open animation", [&] {
    // A panel without children is passed over silently; a first child without a tween player is
    // logged.
    engine::SceneObject* panel = setting->Child(0);
    if (!panel) return;
    if (auto* animation = panel->GetComponent<tween::TweenPlayer>()) animation->SetEnabled(playing);
    else engine::DebugLog::Error("Settings panel '" + panel->Path() + "' has no tween player to open with");
  });
}

void SettingsPanel::Show(const ObjectRef& object, bool shown) {
  Attempt("Settings icon", [&] { object->SetActive(shown); });
}

void SettingsPanel::Vibrate() {
  Attempt("Settings pulse", [] { VibrationManager::instance->Vibrate(); });
}

void SettingsPanel::Store(const char* key, int value) { GetWorld().Settings().SetInt(key, value); }
