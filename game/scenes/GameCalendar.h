#pragma once

#include <vector>

#include "engine/world.h"
#include "game/core/Calendar.h"
#include "game/scenes/CalendarResolution.h"

// The game's calendar: thirty days and more, each a list of levels of activities, as
// planned by name and as resolved against the templates of the world.
std::vector<PlannedDay> GameCalendarPlan();
std::vector<calendar::Days> GameCalendar(engine::World& world);
