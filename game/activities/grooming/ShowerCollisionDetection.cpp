/*
 * Clears each bubble the shower touches and, when BubbleCounter reports the goal, tells the
 * activity that `teethShower` selects.
 */
#include "game/activities/grooming/ShowerCollisionDetection.h"

#include "engine/debug_log.h"
#include "game/activities/grooming/PedicureWaterLink.h"
#include "game/activities/grooming/ToothCleaningLink.h"

void ShowerCollisionDetection::Touched(engine::SceneObject& bubble) {
  engine::DebugLog::Info(" bubble collision ");
  if (ToothCleaningLink* teeth = ToothCleaningLink::live.Get(); teethShower && teeth && teeth->water) {
    engine::Transform& water = teeth->water->transform;
    // Only x is tested, before the step: a scale of 0.98 still grows, to 1.02, and then the
    // filling stops.
    if (water.LocalScale().x < 1.0f) water.SetLocalScale(water.LocalScale() + engine::Vec3(0.04f));
  }
  bubble.SetActive(false);
  engine::DebugLog::Info(" bubble count of the shower");
}

// The activity's link may be empty, in which case the finish is reported to no one.
void ShowerCollisionDetection::Reached() {
  if (teethShower) {
    if (ToothCleaningLink* teeth = ToothCleaningLink::live.Get()) teeth->ToothCleaningDone();
  } else if (PedicureWaterLink* pedicure = PedicureWaterLink::live.Get()) {
    pedicure->CleaningSceneDone();
  }
}
