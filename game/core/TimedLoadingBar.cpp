/*
 * Adds each frame's time to a timer and draws the clamped share of the total as the bar's fill.
 */
#include "game/core/TimedLoadingBar.h"

#include <algorithm>

#include "engine/world.h"

void TimedLoadingBar::Step() {
  if (timer >= totalTime) {
    WhenFull();
    return;
  }
  timer += GetWorld().Time().deltaTime;
  if (engine::Image* fill = loadingBarFill.Get()) fill->SetFillAmount(std::clamp(timer / totalTime, 0.0f, 1.0f));
}
