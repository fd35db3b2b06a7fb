#pragma once

#include "game/activities/grooming/FoamingBubbleCounter.h"

// On the pedicure's soap bar: each spot it touches shows its foam; all of them soaped,
// the pedicure is told.
class soapCollisionDetection : public FoamingBubbleCounter {
 protected:
  void Touched(engine::SceneObject& bubble) override;
  void Reached() override;
};
