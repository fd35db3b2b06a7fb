/*
 * Runs the fill afresh each time the component is enabled: it waits, empties the bar, then eases
 * loadValue up to the interface's percentage.
 */
#include "game/core/UnlockTrackFill.h"

#include <algorithm>

#include "engine/debug_log.h"
#include "kits/tween/value_tweens.h"

void UnlockTrackFill::OnEnabled() { StartRoutine(Fill()); }

engine::Routine UnlockTrackFill::Fill() {
  co_await engine::Seconds(delay);
  UIManager* target = ui.Get();
  if (!target) {
    engine::DebugLog::Error(Describe() + " has no interface to fill the unlock track of");
    co_return;
  }
  // A motion left from an earlier enabling would write loadValue too, so it is ended before the
  // reset.
  if (fill_) fill_->Kill();
  // The end value is clamped, so a percentage of 1.2 fills to 1.
  target->loadValue = 0.0f;
  target->Object().Send("OnUpdateValue");
  // Bound to the interface, whose value it moves: the fill ends with it.
  fill_ = &tween::Value(
               tween::Binding(*target), [target] { return target->loadValue; },
               [target](const float& value) { target->loadValue = value; },
               std::clamp(target->percentage, 0.0f, 1.0f), fillSeconds)
               .Curve(tween::Ease::OutQuad)
               .EachStep([target] { target->Object().Send("OnUpdateValue"); })
               .WhenComplete([target] { target->Object().Send("OnCompletedLoading"); });
}
