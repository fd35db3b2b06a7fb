#include "game/activities/grooming/ToolDragCycle.h"

#include <string>
#include <vector>

#include "engine/debug_log.h"
#include "engine/physics.h"
#include "game/core/UIManager.h"
#include "kits/touch/view_camera.h"
#include "kits/tween/tween_runner.h"

void ToolDragCycle::Start() {
  // A tool seen through a camera of its activity's own (the salon camera is off then) is
  // given that camera by its scene.
  if (!mainCamera) mainCamera = engine::Camera::Main(GetWorld());
  CanMove = true;
  CanPick = true;
}

engine::Camera& ToolDragCycle::View() {
  engine::Camera* taken = mainCamera.Get();
  if (taken && taken->Enabled() && taken->Object().ActiveInHierarchy()) return *taken;
  // The close-ups switch the salon camera off, before or after this controller started:
  // the finger then works through the camera the player is looking through.
  return touch::ViewCamera({}, GetWorld());
}

bool ToolDragCycle::TouchInputActive() const { return UIManager::instance->TouchInput->ActiveInHierarchy(); }

void ToolDragCycle::Step() {
  if (Frozen()) return;
  const engine::InputState& input = GetWorld().Input();
  BeforePick(input);
  const bool held = input.PointerHeld() && (!GatedByTouchInput() || TouchInputActive());
  if (held && !currentMoveAbleObject && !Pick(input.PointerPosition())) return;
  // In the frame of the pick too: a tool follows the finger from the moment it is taken.
  if (held && currentMoveAbleObject) Drag(input.PointerPosition());
  if (input.PointerUp()) Release();
}

bool ToolDragCycle::Pick(engine::Vec2 point) {
  const engine::Camera& camera = View();
  const engine::Vec3 origin = camera.ScreenToWorldPoint(engine::Vec3(point, camera.NearClip()));
  const engine::Vec3 far = camera.ScreenToWorldPoint(engine::Vec3(point, camera.FarClip()));
  const engine::Ray ray{origin, far - origin};
  const auto& physics = GetWorld().Module<engine::Physics>();
  std::vector<engine::RaycastHit> hits;
  if (NearestHitOnly()) {
    if (auto nearest = physics.Raycast(ray)) hits.push_back(*nearest);
  } else {
    hits = physics.RaycastAll(ray);
    if (!hits.empty()) engine::DebugLog::Info(std::to_string(hits.size()));
  }
  for (const engine::RaycastHit& hit : hits) {
    engine::SceneObject& object = hit.collider->Object();
    if (!MayTake(object)) return false;
    if (!CanPick || !object.CompareTag(PickedTag())) continue;
    currentMoveAbleObject = &object;
    initialPosition = object.transform.LocalPosition();
    CanPick = false;
    OnPicked(object);
  }
  return true;
}

void ToolDragCycle::Drag(engine::Vec2 point) {
  const engine::Camera& camera = View();
  engine::Transform& tool = currentMoveAbleObject->transform;
  const float depth = camera.WorldToScreenPoint(tool.Position()).z;
  const engine::Vec3 target = camera.ScreenToWorldPoint(engine::Vec3(point, depth));
  if (canRestrict) tool.SetLocalPosition(restrictionMovement.Clamp(target));
  else FollowFreely(tool, target);
}

void ToolDragCycle::Release() {
  OnLifted();
  // A held tool destroyed under the finger must not keep every other tool from being picked.
  CanPick = true;
  engine::SceneObject* tool = currentMoveAbleObject.Get();
  if (!tool) return;
  BeforeReturn(*tool);
  if (canMoveBackToPosition) tool->transform.SetLocalPosition(initialPosition);
  tween::KillTweensOf(*tool);
  currentMoveAbleObject.Reset();
  AfterReturn(*tool);
}
