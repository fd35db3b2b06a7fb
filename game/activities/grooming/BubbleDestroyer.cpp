/*
 * Shrinks its object to nothing over the given time and destroys it one second after that.
 */
#include "game/activities/grooming/BubbleDestroyer.h"

#include "engine/world.h"
#include "kits/tween/transform_tweens.h"

void BubbleDestroyer::Destroyer(float time) { StartRoutine(ShrinkAndGo(time)); }

engine::Routine BubbleDestroyer::ShrinkAndGo(float time) {
  tween::Scale(GetTransform(), 0.0f, time);
  co_await engine::Seconds(time + 1.0);
  GetWorld().Destroy(Object());
}
