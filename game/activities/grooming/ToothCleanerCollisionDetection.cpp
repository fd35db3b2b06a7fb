/*
 * Throws each tartar blob off under physics as the scraper's trigger meets it, and ends the
 * scraping phase once as many have gone as `teethDirt` had children at the start.
 */
#include "game/activities/grooming/ToothCleanerCollisionDetection.h"

#include "engine/rigid_body.h"
#include "game/activities/grooming/BubbleDestroyer.h"
#include "game/activities/grooming/ToothCleaningController.h"
#include "game/core/Attempt.h"

void ToothCleanerCollisionDetection::Start() { totalDirtCount = teethDirt ? teethDirt->ChildCount() : 0; }

void ToothCleanerCollisionDetection::OnTriggerEnter(engine::Collider& other) {
  if (!other.Object().CompareTag("Dirt")) return;
  // Off before anything else, so this collider cannot meet the scraper again and be counted twice.
  other.SetEnabled(false);
  engine::SceneObject& blob = other.Object();
  Attempt("Knocking the tartar off", [&] {
    auto& body = blob.AddComponent<engine::RigidBody>();
    body.SetUseGravity(true);
    body.SetKinematic(false);
    body.AddImpulse({0.0f, 2.0f, 5.0f});
    blob.AddComponent<BubbleDestroyer>().Destroyer(2.0f);
  });
  ++dirtCount;
  if (dirtCount == totalDirtCount)
    Attempt("The scraper's work is done", [] { ToothCleaningController::instance->ToothCleanerOut(); });
}
