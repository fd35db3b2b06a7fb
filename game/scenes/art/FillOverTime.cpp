/*
 * Sums unscaled frame time and sets the image's fill from it.
 */
#include "game/scenes/art/FillOverTime.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "engine/ui_image.h"
#include "engine/world.h"

void FillOverTime::Step() {
  auto* image = Object().GetComponent<engine::Image>();
  if (!image) return;
  elapsed_ += GetWorld().Time().unscaledDeltaTime;
  // Zero or negative `seconds` fills the bar at once, avoiding the division.
  image->SetFillAmount(seconds > 0.0f ? std::min(elapsed_ / seconds, 1.0f) : 1.0f);
}
