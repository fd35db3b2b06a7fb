/*
 * Carries a flat hair plane through a close-up activity by changing its two material layers, its
 * painting components and finally its parent. The plane ends up under GameController's
 * FrontHairSprite, which is also where the next activity finds and removes it. The functions keep
 * no state of their own, so the order of the steps is up to the caller.
 */
#include "game/activities/makeover/FrontHairPlane.h"

#include <string>

#include "engine/mesh_renderer.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/SceneParts.h"
#include "game/services/analytics/AnalyticsEvents.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"

namespace front_hair {

namespace {

using scene_parts::Needed;

GameController& Game() { return *GameController::instance; }

}  // namespace

std::shared_ptr<engine::Material> Layer(const ObjectRef& plane, int slot) {
  auto& renderer = Needed<engine::SurfaceRenderer>(plane, "renderer");
  // An absent slot and an empty one are treated alike, so callers can use the result without a
  // null check.
  if (slot >= renderer.MaterialCount() || !renderer.SharedMaterial(slot))
    throw engine::MissingObject(plane->Name() + " has no material " + std::to_string(slot));
  return renderer.SharedMaterial(slot);
}

void UseCloseUp() {
  Game().MainCamera3D->SetActive(false);
  Game().MainCamera2D->SetActive(true);
}

void ClearKeptHair(engine::Component& activity) {
  engine::SceneObject& holder = *Game().FrontHairSprite;
  holder.SetActive(false);
  // One child is enough to remove, since KeepOnCat adds one plane per activity. The check keeps
  // front() off an empty list when no hair was kept yet.
  if (holder.ChildCount() > 0) activity.GetWorld().Destroy(*holder.Children().front());
}

void ShowRough(const ObjectRef& plane, const TexturePtr& normal, const TexturePtr& rough) {
  for (int slot : {0, 1}) {
    const auto layer = Layer(plane, slot);
    // Only the opacity is reset; the colour of the layer stays as it was.
    layer->SetMainColor(layer->MainColor().WithAlpha(1.0f));
    layer->SetMainTexture(slot == 0 ? normal : rough);
  }
}

void HideSalonHair() { Game().ActiveHairs->SetActive(false); }

void SwitchPainting(const ObjectRef& plane, bool on) {
  Needed<paint::Paintable>(plane, "paintable").SetEnabled(on);
  Needed<paint::PaintableTexture>(plane, "paintable texture").SetEnabled(on);
}

void ShowFinished(const ObjectRef& plane, const TexturePtr& finished) {
  for (int slot : {0, 1}) Layer(plane, slot)->SetMainTexture(finished);
}

void KeepOnCat(const ObjectRef& plane) {
  engine::SceneObject& holder = *Game().FrontHairSprite;
  engine::Transform& kept = plane->transform;
  // The parent changes first because the local values set below are relative to it. With the
  // identity values the plane takes exactly the holder's place, turn and size.
  plane->SetParent(&holder, false);
  kept.SetLocalPosition(engine::Vec3(0.0f));
  kept.SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  kept.SetLocalScale(engine::Vec3(1.0f));
  holder.SetActive(true);
}

void ReportCompleted() {
  Attempt("The completion event", [] {
    const LevelManager& levels = *LevelManager::Instance;
    AnalyticsManager::TriggerFirebaseEvent(analytics_events::ActivityCompleted(levels.CurrentDay, levels.CurrentActivityNum));
  });
  // A separate attempt, so that a failed event does not cost the level its ad break.
  Attempt("The ad break", [] { LevelManager::Instance->Adds(); });
}

}  // namespace front_hair
