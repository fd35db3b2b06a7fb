#pragma once

#include <cstdint>
#include <memory>

#include "app/autoplay/activity_player.h"
#include "engine/math.h"
#include "engine/scene_object.h"

// Moves a tool of the hair wash with the finger, which must be down: the tools follow the
// finger's motion, so the finger moves by what brings the tool's working end onto the
// point, as seen through the close-up camera. One frame passes.
void CarryTo(ScriptedFinger& finger, const engine::SceneObject& tool, const engine::SceneObject& tip,
             engine::Vec3 point);

// The player of the hair wash; its brush and colour picks follow the seed.
std::unique_ptr<ActivityPlayer> HairCleaningPlayer(uint64_t seed);
