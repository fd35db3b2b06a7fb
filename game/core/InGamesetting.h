#pragma once

#include "game/core/SettingsPanel.h"

// The settings panel over the play: silent toggles, and music that comes back low so it
// stays behind the activity.
class InGamesetting : public SettingsPanel {
 public:
  void settingbtn() override;
  void crossbtn() override;

 protected:
  void MusicTurnedOn() override;

 private:
  void ShowPanel(bool shown);
  void HoldTouchInput(bool held);

  bool holdingTouchInput_ = false;
};
