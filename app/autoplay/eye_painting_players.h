#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/autoplay/activity_player.h"

class EyePaintingLayerBase;

// Carries the brush of an eye-painting activity across the eyes of the cat's face: the
// finger goes down on the brush and sweeps it along rows over both eyes and back.
void RubAcrossTheEyes(ScriptedFinger& finger, const EyePaintingLayerBase& activity);

// Players of the three eye-painting activities; their pattern picks follow the seed.
std::vector<std::unique_ptr<ActivityPlayer>> EyePaintingPlayers(uint64_t seed);
