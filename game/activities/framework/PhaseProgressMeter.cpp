#include "game/activities/framework/PhaseProgressMeter.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "game/activities/framework/PhasedActivity.h"

void PhaseProgressMeter::LateStep() {
  const PhasedActivity* activity = PhasedActivity::live.Get();
  const std::optional<float> progress = activity ? activity->Progress() : std::nullopt;
  if (engine::SceneObject* shown = track.Get()) {
    if (shown->ActiveSelf() != progress.has_value()) {
      shown->SetActive(progress.has_value());
      // A meter that comes on starts from where its phase stands, not from the last one's.
      shown_ = progress.value_or(0.0f);
    }
  }
  if (!progress) return;
  const float step = 1.0f - std::exp(-kCatchUp * GetWorld().Time().unscaledDeltaTime);
  shown_ += (*progress - shown_) * std::clamp(step, 0.0f, 1.0f);
  if (engine::Image* image = fill.Get()) image->SetFillAmount(shown_);
}
