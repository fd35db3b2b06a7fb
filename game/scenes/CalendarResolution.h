#pragma once

#include <string>
#include <vector>

#include "engine/world.h"
#include "game/core/Calendar.h"

// A level as the calendar plans it: its activities by name, what the cat says, and how
// it ends (a dress-up, or one of the bonus head items). Whether it is played on the 2D
// close-up follows from its last activity's record.
struct PlannedLevel {
  std::vector<std::string> activities;
  std::string dialogue;
  bool isDressUpEnabled = false;
  bool isHeadBandEnabled = false;
  bool isCrownEnabled = false;
  bool isHatEnabled = false;
};
using PlannedDay = std::vector<PlannedLevel>;

// Turns planned days into the calendar the level manager plays, finding each activity's
// template by name. A level that names an activity with no template is an error line and
// is left out, so that no level ever opens on an empty gameplay panel; a day left with
// no level is left out as well. The level manager repairs a stored position that no
// longer fits.
std::vector<calendar::Days> ResolveCalendar(engine::World& world, const std::vector<PlannedDay>& plan);
