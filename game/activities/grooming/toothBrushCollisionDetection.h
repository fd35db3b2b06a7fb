#pragma once

#include "game/activities/grooming/FoamingBubbleCounter.h"

// On the tooth brush: each tooth spot it brushes puffs paste foam; enough of them, and
// the tooth cleaning is told.
class toothBrushCollisionDetection : public FoamingBubbleCounter {
 protected:
  void Touched(engine::SceneObject& bubble) override;
  void Reached() override;
};
