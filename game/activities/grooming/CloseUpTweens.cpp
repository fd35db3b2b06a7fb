/*
 * Moves tools along their local X with tweens: SlideX waits out its slide, while SlideAway returns
 * at once and hides the tool from the tween's completion.
 */
#include "game/activities/grooming/CloseUpTweens.h"

#include "kits/tween/transform_tweens.h"

namespace close_up_tweens {

engine::Routine SlideX(engine::Ref<engine::SceneObject> tool, float to, float seconds, tween::Ease ease, float delay) {
  Attempt("Sliding a tool", [&] {
    tween::MoveLocal(tool->transform, tween::Axis::X, to, seconds).Curve(ease).StartAfter(delay);
  });
  // A delay of 0.5 and a slide of 1 wait 1.5 seconds, even when starting the slide failed.
  co_await engine::Seconds(delay + seconds);
}

void SlideAway(const engine::Ref<engine::SceneObject>& tool, float to, float seconds, tween::Ease ease) {
  Attempt("Sending a tool away", [&] {
    // The callback holds its own reference, since it runs after this call and the caller's `tool`
    // may have changed by then.
    engine::Ref<engine::SceneObject> leaving = tool;
    tween::MoveLocal(tool->transform, tween::Axis::X, to, seconds).Curve(ease).WhenComplete([leaving] {
      if (leaving) leaving->SetActive(false);
    });
  });
}

}  // namespace close_up_tweens
