#include "game/core/InGamesetting.h"

#include "game/core/Attempt.h"
#include "game/core/SoundManager.h"

namespace {
constexpr float kInGameMusicVolume = 0.1f;
}

void InGamesetting::settingbtn() {
  ShowPanel(true);
  SetOpenAnimation(true);
}

void InGamesetting::crossbtn() {
  ShowPanel(false);
  SetOpenAnimation(false);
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
