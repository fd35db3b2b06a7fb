/*
 * Carries tools through the close-ups by finger: world points are seen through the activity
 * camera, and a tool is gripped, led over them and let go. A missing camera or tip throws, while a
 * button that never shows ends in GiveUp.
 */
#include "game/activities/grooming/CloseUpGestures.h"

#include "engine/colliders.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"

namespace closeup_gestures {

const engine::Camera& ActivityView() {
  const auto* view = GameController::instance->MainCamera2DActivity->GetComponent<engine::Camera>();
  if (!view) throw engine::MissingObject("the close-up has no camera to aim the tools through");
  return *view;
}

void HoldOver(PlayerHand& hand, const engine::SceneObject& tool, const engine::SceneObject& tip,
              const std::vector<engine::Vec3>& points, const std::function<bool()>& wanted) {
  const engine::Camera& view = ActivityView();
  hand.Down(engine::Vec2(view.WorldToScreenPoint(tool.transform.Position())));
  hand.Frames(1);
  for (const engine::Vec3& point : points) {
    // Asked before each point, so a goal reached midway ends the carry, yet the finger still lifts
    // below.
    if (!wanted()) break;
    gestures::CarryTo(hand, view, tool, tip, point);
    hand.Frames(2);
  }
  hand.Up();
  hand.Frames(1);
}

const engine::SceneObject& TipOf(const engine::Ref<engine::SceneObject>& tool, const char* tip) {
  if (const engine::SceneObject* found = tool->FindChild(tip)) return *found;
  throw engine::MissingObject(tool->Name() + " has no " + tip);
}

PhaseGesture PressComplete(const char* phase, const char* activity) {
  // Only the pointer `activity` is captured, so its text must outlive the returned gesture, as a
  // literal does.
  return {phase, [activity](PlayerHand& hand) {
            return gestures::PressWhenShown(hand, UIManager::instance->StencilActivityComplete, 10.0) ||
                   gestures::GiveUp(activity, "StencilActivityComplete never came");
          }};
}

// The points are a snapshot: a collider that goes off later keeps its place in the list. A null
// holder gives an empty list.
std::vector<engine::Vec3> Untouched(const engine::SceneObject* holder) {
  std::vector<engine::Vec3> points;
  if (!holder) return points;
  for (const auto& child : holder->Children())
    if (const auto* collider = child->GetComponent<engine::Collider>(); collider && collider->Enabled())
      points.push_back(child->transform.Position());
  return points;
}

}  // namespace closeup_gestures
