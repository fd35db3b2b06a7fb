/*
 * Starts a ripple on the object's material where a tap meets its collider, and remembers which
 * texture the next ripple spreads over. Start settles the textures first; Step then turns each new
 * press outside the UI into a ray, and a hit on this object leads to StartRipple.
 */
#include "game/activities/makeover/InteractiveRippleController.h"

#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/debug_log.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "game/activities/makeover/RippleSurface.h"

void InteractiveRippleController::Start() {
  if (!material) {
    engine::DebugLog::Error(Describe() + ": no ripple material");
    return;
  }
  // A texture already in the ripple slot becomes the base and replaces any previousColor set
  // beforehand. Without one both slots are emptied, but previousColor keeps its value.
  if (auto shown = material->GetTexture(RippleSurface::kRippleColor)) {
    previousColor = shown;
    material->SetTexture(RippleSurface::kBaseColor, shown);
  } else {
    material->SetTexture(RippleSurface::kBaseColor, nullptr);
    material->SetTexture(RippleSurface::kRippleColor, nullptr);
  }
}

void InteractiveRippleController::Step() {
  const engine::InputState& input = GetWorld().Input();
  if (input.PointerDown() && !input.PointerOverUI()) CastClickRay();
}

// One tap, one ripple, where the tap meets this object; a tap on anything else,
// another ripple object included, is not this object's.
void InteractiveRippleController::CastClickRay() {
  const engine::Camera* camera = engine::Camera::Main(GetWorld());
  auto* own = GetComponent<engine::Collider>();
  if (!camera || !own || !own->Enabled()) return;
  const auto hit = GetWorld().Module<engine::Physics>().Raycast(camera->ScreenPointToRay(GetWorld().Input().PointerPosition()));
  // Compares the collider itself, so something nearer to the camera blocks the tap.
  if (!hit || hit->collider != own) return;
  StartRipple(hit->point);
  engine::DebugLog::Info("hakunamata");
  own->SetEnabled(false);
}

void InteractiveRippleController::StartRipple(engine::Vec3 center) {
  if (!material) {
    engine::DebugLog::Error(Describe() + ": no ripple material to start a ripple on");
    return;
  }
  RippleSurface::Begin(*material, center, GetWorld().Time().time, previousColor, rippleColor);
  // Updated only after Begin has used the old value, so a later ripple starts from the texture
  // this one brought in.
  previousColor = rippleColor;
}
