/*
 * Turns the blade's touch into one cut: the nail's collider goes off, its mark is destroyed, the
 * clipper plays, the nail becomes a falling body, and the pedicure's CheckNails is called last.
 */
#include "game/activities/grooming/NailCollisionDetection.h"

#include "engine/rigid_body.h"
#include "engine/settings_store.h"
#include "engine/world.h"
#include "game/activities/grooming/NailPedicureController.h"
#include "game/core/Attempt.h"

namespace {
const engine::Vec3 kClippingKick{0.0f, 2.0f, 5.0f};
}  // namespace

void NailCollisionDetection::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& nail = other.Object();
  if (!nail.CompareTag("Nails")) return;
  // Off at the first cut, so a nail counts once however long the blade stays on it.
  other.SetEnabled(false);
  if (engine::SceneObject* mark = nail.Child(0)) GetWorld().Destroy(*mark);
  // The snap, the drop and the count each have their own Attempt, so a missing animator or sound
  // need not cost the nail its count.
  Attempt("The clipper's snap", [&] {
    animator->Play("NailCutterNewAnim", 0.0f);
    if (GetWorld().Settings().GetInt("Sound") == 0) nailCutterSound->Play();
  });
  Attempt("The clipping drops", [&] {
    auto& fall = nail.AddComponent<engine::RigidBody>();
    fall.SetUseGravity(true);
    fall.SetKinematic(false);
    fall.AddImpulse(kClippingKick);
  });
  Attempt("Counting the nail", [] { NailPedicureController::instance->CheckNails(); });
}
