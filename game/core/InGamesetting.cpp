#include "game/core/InGamesetting.h"

#include "game/core/Attempt.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"

namespace {
constexpr float kInGameMusicVolume = 0.1f;
}

void InGamesetting::settingbtn() {
  ShowPanel(true);
  SetOpenAnimation(true);
  HoldTouchInput(true);
}

void InGamesetting::crossbtn() {
  ShowPanel(false);
  SetOpenAnimation(false);
  HoldTouchInput(false);
}

// The tools of the activity under the panel follow the touch input; while the panel is
// open they must not move under the player's finger.
void InGamesetting::HoldTouchInput(bool held) {
  UIManager* ui = UIManager::instance.Get();
  engine::SceneObject* input = ui ? ui->TouchInput.Get() : nullptr;
  if (!input) return;
  if (held && input->ActiveSelf()) {
    input->SetActive(false);
    holdingTouchInput_ = true;
  } else if (!held && holdingTouchInput_) {
    input->SetActive(true);
    holdingTouchInput_ = false;
  }
}

void InGamesetting::MusicTurnedOn() {
  Attempt("In-game music volume",
          [] { SoundManager::instance->BackgroundmusicSource->volume = kInGameMusicVolume; });
}

// The panel object itself stays up over the play; only its first two children open and close.
void InGamesetting::ShowPanel(bool shown) {
  Attempt("In-game settings panel", [&] {
    for (int index : {0, 1})
      if (engine::SceneObject* part = setting->Child(index)) part->SetActive(shown);
  });
}
