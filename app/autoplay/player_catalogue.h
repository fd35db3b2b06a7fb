#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/autoplay/activity_player.h"

// Every activity's scripted player: the bespoke ones and one for each record with a
// table; picks among patterns, colours and tools follow the seed.
std::vector<std::unique_ptr<ActivityPlayer>> ScriptedPlayers(uint64_t seed);
