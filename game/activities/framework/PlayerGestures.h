#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "game/activities/framework/PlayerTable.h"

// The moves the players' tables are made of.
namespace gestures {

bool Shown(const engine::Ref<engine::SceneObject>& object);

// Moves a tool with the finger, which must be down: the tools follow the finger's
// motion, so the finger moves by what brings the tool's working end onto the point, as
// seen through the camera. One frame passes.
void CarryTo(PlayerHand& hand, const engine::Camera& view, const engine::SceneObject& tool,
             const engine::SceneObject& tip, engine::Vec3 point);

// One touch from the middle of the screen that carries the tool's tip over the points in
// turn, for as long as `wanted` holds.
void Sweep(PlayerHand& hand, const engine::Camera& view, const engine::SceneObject& tool,
           const engine::SceneObject* tip, const std::vector<engine::Vec3>& points,
           const std::function<bool()>& wanted = [] { return true; });

// A zigzag over a surface centred on `centre`, in small steps, so that both pointer axes move.
std::vector<engine::Vec3> Zigzag(engine::Vec3 centre);

// Presses the button once it shows; false when it did not within the time.
bool PressWhenShown(PlayerHand& hand, const engine::Ref<engine::SceneObject>& button, double seconds);

// A line in the log for a player that could not go on; gives false.
bool GiveUp(const std::string& activity, const std::string& why);

}  // namespace gestures
