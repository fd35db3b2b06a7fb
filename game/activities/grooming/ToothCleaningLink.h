#pragma once

#include "game/activities/framework/PhasedActivity.h"

// The tooth cleaning, which is built on its own: ToothCleaningController derives from this
// link and publishes itself in `live` as it wakes (beside its own `instance`). While
// nothing is published, the tooth brush and shower counters report to no one. The link is
// a phased activity, so that the controller is one component with one set of hooks.
class ToothCleaningLink : public PhasedActivity {
 public:
  static inline engine::Ref<ToothCleaningLink> live;
  // The rinsing water, which grows while the shower runs over the teeth.
  engine::Ref<engine::SceneObject> water;

  virtual void ToothPasteDone() = 0;
  virtual void ToothCleaningDone() = 0;
};
