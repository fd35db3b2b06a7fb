#pragma once

#include "game/activities/grooming/BubbleCounter.h"

// On a salon shower: each bubble its water reaches goes; all of them gone, the tooth
// cleaning (`teethShower`) or the pedicure is told. The tooth shower also fills the rinsing
// water a little with each bubble, up to its full size.
class ShowerCollisionDetection : public BubbleCounter {
 public:
  bool teethShower = false;

 protected:
  void Start() override { EnableEveryCollider(); }
  void Touched(engine::SceneObject& bubble) override;
  void Reached() override;
};
