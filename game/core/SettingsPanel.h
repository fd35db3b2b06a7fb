#pragma once

#include "engine/component.h"

// What the title and in-game settings panels share: the sound, music and vibration
// toggles, each kept in the settings store and shown by a pair of icons, and the stored
// state applied when the panel starts. Every handler is named after the icon pressed.
class SettingsPanel : public engine::Component {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  ObjectRef soundon, soundoff, vibrationon, vibrationoff, musicon, musicoff;
  ObjectRef setting;

  void soundof();
  void soundonn();
  void Musicof();
  void Musiconn();
  void vibratrationof();
  void vibrationonn();
  virtual void settingbtn() = 0;
  virtual void crossbtn() = 0;

  const engine::MessageTable& Messages() const override;

 protected:
  void Start() override;

  // Played before every toggle; the in-game panel stays quiet.
  virtual void ButtonSound() {}
  // Runs right after the music is turned back on.
  virtual void MusicTurnedOn() {}

  // The open animation is the tween player on the panel's first child.
  void SetOpenAnimation(bool playing);
  static void Show(const ObjectRef& object, bool shown);

 private:
  static void Vibrate();
  void Store(const char* key, int value);
};
