/*
 * Casts a ray through each finger that went down this frame and hands the finger to the Selectable
 * it finds.
 */
#include "kits/touch/finger_selector.h"

#include "engine/physics.h"
#include "kits/touch/fingers.h"
#include "kits/touch/selectable.h"
#include "kits/touch/view_camera.h"

namespace touch {

void FingerSelector::Step() {
  engine::World& world = GetWorld();
  for (const Finger& finger : Fingers::Of(world).All()) {
    if (!finger.down) continue;
    // Asked for only once a finger is down, because ViewCamera throws when no camera is on.
    const engine::Camera& view = ViewCamera(camera, world);
    const auto hit = world.Module<engine::Physics>().Raycast(view.ScreenPointToRay(finger.screenPosition),
                                                             engine::kUnlimited, layers);
    if (!hit) continue;
    Selectable* selectable = hit->collider->Object().GetComponentInParent<Selectable>();
    if (selectable && selectable->IsActiveAndEnabled()) selectable->Select(finger);
  }
}

}  // namespace touch
