/*
 * Serialises the placements afresh for each touch in its Began phase, and does nothing while none
 * are set.
 */
#include "game/core/Jasonexample.h"

#include <nlohmann/json.hpp>

#include "engine/debug_log.h"
#include "engine/world.h"

void Jasonexample::Step() {
  if (!instance) return;
  for (const engine::Touch& touch : GetWorld().Input().Touches())
    if (touch.phase == engine::TouchPhase::Began) engine::DebugLog::Info(nlohmann::json(*instance).dump());
}
