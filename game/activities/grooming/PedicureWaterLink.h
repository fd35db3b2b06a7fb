#pragma once

#include "engine/component.h"

// The nail pedicure, which is built on its own: NailPedicureController derives from this
// link and publishes itself in `live` as it wakes (beside its own `instance`). While
// nothing is published, the shower leaves the tub water alone and the bubble counters
// report to no one.
class PedicureWaterLink : public engine::Component {
 public:
  static inline engine::Ref<PedicureWaterLink> live;
  engine::Ref<engine::SceneObject> water;
  engine::Ref<engine::SceneObject> downWater;

  // The foot is soaped all over, wiped dry, showered clean.
  virtual void SoapDone() = 0;
  virtual void ClothDone() = 0;
  virtual void CleaningSceneDone() = 0;
};
