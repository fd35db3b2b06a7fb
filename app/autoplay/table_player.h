#pragma once

#include <memory>

#include "app/autoplay/activity_player.h"
#include "game/activities/framework/ActivityRecord.h"

// The player of a phased activity: it waits for each phase to begin, plays the gesture
// its record's table gives for that phase, and waits for the phase to move on, until the
// activity has ended and gone.
std::unique_ptr<ActivityPlayer> TablePlayer(const ActivityRecord& record);
