/*
 * Takes the clip as a pointer to member, so it is read only once a SoundManager is found.
 */
#include "game/core/Feedback.h"

#include "game/core/VibrationManager.h"

namespace feedback {

void Sound(SoundManager::Clip SoundManager::*clip) {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySingle(sound->*clip);
}

void Pulse() {
  if (VibrationManager* vibration = VibrationManager::instance.Get()) vibration->Vibrate();
}

}  // namespace feedback
