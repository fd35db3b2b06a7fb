#pragma once

#include <vector>

#include "engine/world.h"
#include "game/core/Calendar.h"

// The game's calendar: thirty days and more, each a list of levels of activities.
std::vector<calendar::Days> GameCalendar(engine::World& world);
