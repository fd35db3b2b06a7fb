#pragma once

#include "engine/routine.h"
#include "engine/scene_object.h"
#include "game/core/Attempt.h"
#include "game/core/SceneParts.h"
#include "kits/tween/ease.h"

// How the close-ups' tools come and go: each slides along its local X, and answers the
// finger only while its drag controller is on.
namespace close_up_tweens {

template <class Controller>
void SetDraggable(const engine::Ref<engine::SceneObject>& tool, bool on) {
  Attempt("Switching a tool's drag", [&] { scene_parts::Needed<Controller>(tool, "drag controller").SetEnabled(on); });
}

// Slides a tool to `to`, after `delay`; the routine waits until it is there.
engine::Routine SlideX(engine::Ref<engine::SceneObject> tool, float to, float seconds, tween::Ease ease,
                       float delay = 0.0f);
// Slides a tool out and puts it away once it is off screen; does not wait.
void SlideAway(const engine::Ref<engine::SceneObject>& tool, float to, float seconds, tween::Ease ease);

}  // namespace close_up_tweens
