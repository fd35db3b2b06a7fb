#pragma once

#include <functional>
#include <vector>

#include "engine/camera.h"
#include "engine/scene_object.h"
#include "game/activities/framework/PlayerTable.h"

// The moves of the close-ups' players: the tools there are taken where they lie, follow
// the finger, and go back when it lifts.
namespace closeup_gestures {

// The activity camera, through which the close-ups are seen and touched.
const engine::Camera& ActivityView();

// Whether the tool's drag controller has been switched on.
template <class Controller>
bool Ready(const engine::Ref<engine::SceneObject>& tool) {
  const Controller* drag = tool ? tool->GetComponent<Controller>() : nullptr;
  return drag && drag->Enabled() && tool->ActiveInHierarchy();
}

// Puts the finger down on the tool, carries its tip over each point in turn (a couple of
// frames at each, while `wanted` holds), and lifts.
void HoldOver(PlayerHand& hand, const engine::SceneObject& tool, const engine::SceneObject& tip,
              const std::vector<engine::Vec3>& points, const std::function<bool()>& wanted = [] { return true; });

// The tool's working end, by name; a tool without it is a fault of the scene.
const engine::SceneObject& TipOf(const engine::Ref<engine::SceneObject>& tool, const char* tip);

// The last phase of a close-up: the complete button pressed once it shows.
PhaseGesture PressComplete(const char* phase, const char* activity);

// The children of `holder` whose colliders still answer, as points.
std::vector<engine::Vec3> Untouched(const engine::SceneObject* holder);

}  // namespace closeup_gestures
