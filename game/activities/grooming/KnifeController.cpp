/*
 * Watches for a press on this object, which switches the animator on; the next pointer-up,
 * wherever it happens, switches it off and glides the knife home over one second.
 */
#include "game/activities/grooming/KnifeController.h"

#include "engine/colliders.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "kits/touch/view_camera.h"
#include "kits/tween/transform_tweens.h"

void KnifeController::Start() { startPos = GetTransform().Position(); }

bool KnifeController::PressedOnMe() {
  const engine::InputState& input = GetWorld().Input();
  if (!input.PointerDown()) return false;
  const engine::Ray ray = touch::ViewCamera({}, GetWorld()).ScreenPointToRay(input.PointerPosition());
  // Searches every hit, not just the nearest, so the knife answers even with another collider in
  // front of it.
  for (const engine::RaycastHit& hit : GetWorld().Module<engine::Physics>().RaycastAll(ray))
    if (&hit.collider->Object() == &Object()) return true;
  return false;
}

void KnifeController::Step() {
  if (!mousedown && PressedOnMe()) {
    mousedown = true;
    if (animator) animator->SetEnabled(true);
  } else if (mousedown && GetWorld().Input().PointerUp()) {
    mousedown = false;
    if (animator) animator->SetEnabled(false);
    tween::Move(GetTransform(), startPos, 1.0f);
  }
}
