#pragma once

#include "game/activities/framework/PhasedActivity.h"

// What the shower and the bubble counters know of the nail pedicure: NailPedicureController
// derives from this link and publishes itself in `live` as it wakes (beside its own
// `instance`). While nothing is published, the shower leaves the tub water alone and the
// bubble counters report to no one.
class PedicureWaterLink : public PhasedActivity {
 public:
  static inline engine::Ref<PedicureWaterLink> live;
  engine::Ref<engine::SceneObject> water;
  engine::Ref<engine::SceneObject> downWater;

  // The foot is soaped all over, wiped dry, showered clean.
  virtual void SoapDone() = 0;
  virtual void ClothDone() = 0;
  virtual void CleaningSceneDone() = 0;
};
