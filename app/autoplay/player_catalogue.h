#pragma once

#include <memory>
#include <vector>

#include "app/autoplay/activity_player.h"

// One scripted player for each activity record with a player's table; their picks among
// patterns, colours and tools follow the finger's seed.
std::vector<std::unique_ptr<ActivityPlayer>> ScriptedPlayers();
