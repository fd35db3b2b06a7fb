#include "game/activities/grooming/soapCollisionDetection.h"

#include "engine/sprite_renderer.h"
#include "game/activities/grooming/PedicureWaterLink.h"

void soapCollisionDetection::Touched(engine::SceneObject& bubble) {
  if (bubbleSound && SoundOn()) {
    bubbleSound->Stop();
    bubbleSound->Play();
  }
  if (auto* foam = bubble.GetComponent<engine::SpriteRenderer>()) foam->SetEnabled(true);
}

void soapCollisionDetection::Reached() {
  isActive = true;
  if (PedicureWaterLink* pedicure = PedicureWaterLink::live.Get()) pedicure->SoapDone();
}
