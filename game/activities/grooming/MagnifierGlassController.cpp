/*
 * Ties the glass to the plucker and the leeches. Picking up the glass clears the plucker's CanMove
 * and AfterReturn sets it again, while trigger enter and exit switch a leech's canPick on and off.
 */
#include "game/activities/grooming/MagnifierGlassController.h"

#include "engine/colliders.h"
#include "game/activities/grooming/LeechesLinks.h"
#include "game/activities/grooming/PluckerController.h"

namespace {

// Gives null for other objects and also for a tagged leech without the link, so callers have to
// test it.
LeechPickLink* LeechOf(engine::Collider& other) {
  return other.Object().CompareTag("Leeches") ? other.Object().GetComponent<LeechPickLink>() : nullptr;
}

}  // namespace

void MagnifierGlassController::OnPicked(engine::SceneObject& /*tool*/) {
  if (auto* plucker = LeechToolController<PluckerController>(&LeechesToolsLink::plucker)) plucker->CanMove = false;
}

void MagnifierGlassController::AfterReturn(engine::SceneObject& /*tool*/) {
  if (auto* plucker = LeechToolController<PluckerController>(&LeechesToolsLink::plucker)) plucker->CanMove = true;
}

void MagnifierGlassController::OnTriggerEnter(engine::Collider& other) {
  if (!other.Object().CompareTag("Leeches")) return;
  if (LeechPickLink* leech = LeechOf(other)) leech->canPick = true;
  // True means a leech has already been found, so the hints change over only once.
  if (firstTime) return;
  // The first leech found: the hint moves on from the glass to the plucker.
  indication->SetActive(false);
  pluckerIndication->SetActive(true);
  firstTime = true;
}

void MagnifierGlassController::OnTriggerExit(engine::Collider& other) {
  if (LeechPickLink* leech = LeechOf(other)) leech->canPick = false;
}
