/*
 * Hides each spot the cloth touches, with a sound that is not restarted while it plays, and tells
 * a live pedicure at the end.
 */
#include "game/activities/grooming/ClothCollisionDetection.h"

#include "game/activities/grooming/PedicureWaterLink.h"

void ClothCollisionDetection::Touched(engine::SceneObject& bubble) {
  if (clothCleaningSound && SoundOn() && !clothCleaningSound->IsPlaying()) clothCleaningSound->Play();
  bubble.SetActive(false);
}

void ClothCollisionDetection::Reached() {
  isActive = true;
  if (PedicureWaterLink* pedicure = PedicureWaterLink::live.Get()) pedicure->ClothDone();
}
