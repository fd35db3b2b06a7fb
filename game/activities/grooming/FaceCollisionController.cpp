/*
 * Passes trigger contacts to the assigned wash controller by the touched object's tag: a spray
 * reports Bubble contacts, and the other tool reports Pop contacts while the remover is active.
 */
#include "game/activities/grooming/FaceCollisionController.h"

#include "game/activities/grooming/FaceCleaningController.h"

void FaceCollisionController::OnTriggerEnter(engine::Collider& other) {
  FaceCleaningController* wash = faceCleaningController.Get();
  if (!wash) return;
  if (isCleaningSpray) {
    if (other.Object().CompareTag("Bubble")) wash->OnTriggerEvent(other);
  } else if (other.Object().CompareTag("Pop") && FaceCleaningController::instance &&
             FaceCleaningController::instance->removeractive) {
    wash->OnBubblePopped(other);
  }
}
