/*
 * Turns one step's touch into the sound, pulse and speed of a peel; it keeps no state, so the
 * caller decides when peeling starts and stops.
 */
#include "game/activities/makeover/StickerPeel.h"

#include "game/core/Attempt.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/core/VibrationManager.h"

void PeelStep(const SceneTouch& touch, engine::Animator& sheet, float speed) {
  if (touch.began) Attempt("Hiding the swipe hint", [] { UIManager::instance->SwipeRightIndication->SetActive(false); });
  if (touch.held) {
    Attempt("The peeling sound", [] {
      SoundManager& sound = *SoundManager::instance;
      sound.PlaySingle(sound.StickerRemove);
    });
    // Set again while the finger is held, so stop calling this before setting another speed.
    sheet.SetSpeed(speed);
    Attempt("The peeling pulse", [] { VibrationManager::instance->Vibrate(); });
  }
  if (touch.ended) Attempt("Stopping the peeling sound", [] { SoundManager::instance->StopPlaySingle(); });
}
