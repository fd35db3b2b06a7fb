#pragma once

#include <memory>

#include "engine/animator.h"
#include "engine/color.h"
#include "engine/scene_object.h"

namespace scenekit {

// The colour of the screens that cover a scene while it gets ready.
inline const engine::Color kLoadingColour{0.98f, 0.85f, 0.9f, 1.0f};

// A clip of one state that calls `event` on its object's components when it ends.
std::shared_ptr<engine::AnimatorController> OneShot(const char* state, float length, const char* event);

// The overlay that covers a scene's entry, and each activity's start in the salon: its
// animation hides it through the animation-event receiver a second after it shows.
engine::SceneObject& InGameLoadingOverlay(engine::SceneObject& canvas, bool shown);

}  // namespace scenekit
