/*
 * Turns a plan that names activities as text into the calendar of templates that is played. It
 * goes through days and levels in order, keeps what can be played and drops the rest. Kept entries
 * close up, so a position in the result may differ from the one in the plan.
 */
#include "game/scenes/CalendarResolution.h"

#include "engine/debug_log.h"
#include "game/activities/framework/ActivityCatalogue.h"

namespace {

// The dress-up's camera is set for the close-up when the level's last activity ended on it.
bool EndsOnTheCloseUp(const std::vector<std::string>& activities) {
  // back() on an empty list is undefined, so this test must come first.
  if (activities.empty()) return false;
  const ActivityRecord* last = activity_catalogue::Find(activities.back());
  return last && last->ending == ActivityEnding::CloseUp2D;
}

}  // namespace

std::vector<calendar::Days> ResolveCalendar(engine::World& world, const std::vector<PlannedDay>& plan) {
  std::vector<calendar::Days> days;
  for (size_t d = 0; d < plan.size(); ++d) {
    calendar::Days day;
    for (size_t l = 0; l < plan[d].size(); ++l) {
      const PlannedLevel& planned = plan[d][l];
      calendar::Levels level;
      level.levelDialogue = planned.dialogue;
      level.is2DActivity = EndsOnTheCloseUp(planned.activities);
      level.isDressUpEnabled = planned.isDressUpEnabled;
      level.isHeadBandEnabled = planned.isHeadBandEnabled;
      level.isCrownEnabled = planned.isCrownEnabled;
      level.isHatEnabled = planned.isHatEnabled;
      // One unknown name costs the whole level, yet the loop goes on, so each bad name gets its
      // own error line.
      bool known = true;
      for (const std::string& name : planned.activities) {
        if (!world.Templates().Has(name)) {
          engine::DebugLog::Error("Calendar: day " + std::to_string(d) + ", level " + std::to_string(l) +
                                  " names the unknown activity '" + name + "'; the level is skipped");
          known = false;
          continue;
        }
        level.Activities.push_back(world.Templates().Find(name));
      }
      if (known && !level.Activities.empty()) day.Level.push_back(std::move(level));
    }
    // Of three planned days with the second left empty, the result holds two, and the third moves
    // to index 1. The log keeps the plan's own index.
    if (day.Level.empty()) {
      engine::DebugLog::Error("Calendar: day " + std::to_string(d) + " has no level left to play; it is skipped");
      continue;
    }
    days.push_back(std::move(day));
  }
  return days;
}
