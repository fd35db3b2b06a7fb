/*
 * Reports Bubble-tagged colliders that enter this trigger to the hair wash singleton, which does
 * the counting.
 */
#include "game/activities/grooming/HairCleaner.h"

#include "game/activities/grooming/HairCleaningController.h"

void HairCleaner::OnTriggerEnter(engine::Collider& other) {
  if (other.Object().CompareTag("Bubble")) HairCleaningController::instance->OnTriggerHairForm(other);
}
