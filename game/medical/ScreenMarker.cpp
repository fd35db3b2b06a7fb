/*
 * Pins the box each late step by using the target's viewport point as both anchors; a target at
 * mid-screen gives (0.5, 0.5).
 */
#include "game/medical/ScreenMarker.h"

#include "engine/camera.h"
#include "engine/ui_rect.h"

void ScreenMarker::LateStep() {
  engine::SceneObject* thing = target.Get();
  engine::Camera* view = engine::Camera::Main(GetWorld());
  auto* box = GetComponent<engine::RectBox>();
  if (!thing || !view || !box) return;
  const engine::Vec3 seen = view->WorldToViewportPoint(thing->transform.Position());
  box->SetAnchors({seen.x, seen.y}, {seen.x, seen.y});
  box->SetAnchoredPosition(offset);
}
