/*
 * Gives each soaped spot its sound and foam, and reports to the pedicure when the count is
 * reached.
 */
#include "game/activities/grooming/soapCollisionDetection.h"

#include "game/activities/grooming/PedicureWaterLink.h"

void soapCollisionDetection::Touched(engine::SceneObject& bubble) {
  if (bubbleSound && SoundOn()) {
    // Stopped first, so quick touches each start the sound afresh.
    bubbleSound->Stop();
    bubbleSound->Play();
  }
  ShowFoam(bubble);
}

void soapCollisionDetection::Reached() {
  isActive = true;
  if (PedicureWaterLink* pedicure = PedicureWaterLink::live.Get()) pedicure->SoapDone();
}
