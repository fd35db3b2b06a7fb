/*
 * Polls the slots until each holds a piece, then waits a second and calls NailActivityDone on the
 * hand care.
 */
#include "game/activities/grooming/NailCounter.h"

#include "engine/singleton.h"
#include "engine/world.h"
#include "game/activities/grooming/NailCollisionDetector.h"
#include "game/activities/grooming/NailsCuttingController.h"
#include "game/core/Attempt.h"

engine::Ref<NailCounter> NailCounter::instance;

void NailCounter::Start() { engine::ClaimSingleton(instance, *this); }

bool NailCounter::EverySlotFilled() const {
  for (const engine::Ref<engine::SceneObject>& slot : nailColliders) {
    // An empty reference or a slot without a detector counts as unfilled, while an empty list
    // counts as filled at once.
    const auto* detector = slot ? slot->GetComponent<NailCollisionDetector>() : nullptr;
    if (!detector || !detector->Nail) return false;
  }
  return true;
}

void NailCounter::Step() {
  if (!updateStopper || !EverySlotFilled()) return;
  // Cleared before the routine starts, because Step keeps running during the wait and would start
  // it again.
  updateStopper = false;
  StartRoutine(TellTheHandCare());
}

engine::Routine NailCounter::TellTheHandCare() {
  co_await engine::Seconds(1.0);
  Attempt("The nails are all on", [] { NailsCuttingController::instance->NailActivityDone(); });
}
