#pragma once

#include <memory>
#include <vector>

#include "app/autoplay/activity_player.h"

class Timeline;

// One scripted player for each activity record with a player's table, and the players of
// a level's end; their picks among patterns, colours, tools and items follow the finger's
// seed, and the level's end players note theirs on the timeline.
std::vector<std::unique_ptr<ActivityPlayer>> ScriptedPlayers(Timeline& timeline);
