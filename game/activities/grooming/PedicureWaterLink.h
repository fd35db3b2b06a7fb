#pragma once

#include "engine/component.h"

// The tub water of the nail pedicure, which is built on its own: NailPedicureController
// derives from this link and publishes itself in `live` as it wakes (beside its own
// `instance`). While nothing is published, the shower leaves the water alone.
class PedicureWaterLink : public engine::Component {
 public:
  static inline engine::Ref<PedicureWaterLink> live;
  engine::Ref<engine::SceneObject> water;
  engine::Ref<engine::SceneObject> downWater;
};
