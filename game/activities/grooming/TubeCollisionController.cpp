/*
 * Dresses each wound once as the tip enters its trigger and counts it; the fifth sends the tube
 * off on a tween, whose completion callback ends the activity and hides the tip.
 */
#include "game/activities/grooming/TubeCollisionController.h"

#include "engine/settings_store.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "game/activities/grooming/PawCleaningController.h"
#include "game/activities/grooming/TubeCleaningController.h"
#include "game/core/Attempt.h"
#include "kits/tween/transform_tweens.h"

void TubeCollisionController::OnTriggerEnter(engine::Collider& other) {
  if (!other.Object().CompareTag("Wound")) return;
  engine::SceneObject& wound = other.Object();
  // Switched off before anything else, so a wound touched again does not count twice.
  other.SetEnabled(false);
  if (auto* picture = wound.GetComponent<engine::SpriteRenderer>()) picture->SetSprite(tubeSprite);
  if (wound.ChildCount() > 0) wound.Child(0)->SetActive(false);
  if (tubeApplySound && GetWorld().Settings().GetInt("Sound") == 0) tubeApplySound->Play();
  ++woundCount;
  if (woundCount != 5) return;
  if (sparkle) sparkle->Play();
  engine::SceneObject* tube = Object().Parent();
  if (!tube) return;
  if (auto* drag = tube->GetComponent<TubeCleaningController>()) drag->CanMove = false;
  // The callback runs two seconds later, so it keeps a Ref and tests it before use.
  engine::Ref<engine::SceneObject> tip = &Object();
  tween::MoveLocal(tube->transform, tween::Axis::X, 50.0f, 2.0f).WhenComplete([tip] {
    Attempt("The paw is dressed", [] { PawCleaningController::instance->ActivityEnd(); });
    if (tip) tip->SetActive(false);
  });
}
