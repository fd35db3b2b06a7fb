#pragma once

#include <functional>
#include <string>

#include "engine/scene_object.h"
#include "game/activities/framework/PlayerTable.h"

// The moves of the stencils' players.
namespace stencil_gestures {

// Once the tool may be used, carries its working end across the face in rows of
// `rowsApart` around `centre` (in world units), for as long as the tool may be used.
bool WorkAcross(PlayerHand& hand, const std::string& activity, const std::function<bool()>& usable,
                const engine::Ref<engine::SceneObject>& tool, const engine::Ref<engine::SceneObject>& tip,
                engine::Vec3 centre, float rowsApart);

// Holds a finger on the screen and swipes right until the sheet is off.
bool PeelOff(PlayerHand& hand, const std::string& activity, const std::function<bool()>& peeling);

}  // namespace stencil_gestures
