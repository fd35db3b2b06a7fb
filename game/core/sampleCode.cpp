/*
 * Casts a ray from the pointer through the main camera on the step a press begins, and deactivates
 * the object if its own collider is hit.
 */
#include "game/core/sampleCode.h"

#include "engine/camera.h"
#include "engine/debug_log.h"
#include "engine/physics.h"
#include "engine/world.h"

void sampleCode::Step() {
  const engine::InputState& input = GetWorld().Input();
  if (!input.PointerDown()) return;
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (!camera) {
    engine::DebugLog::Error("sampleCode: there is no main camera to press through");
    return;
  }
  const auto hit = GetWorld().Module<engine::Physics>().Raycast(camera->ScreenPointToRay(input.PointerPosition()));
  // Compares addresses, so a hit on another object's collider does nothing.
  if (hit && &hit->collider->Object() == &Object()) Object().SetActive(false);
}
