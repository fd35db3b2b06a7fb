#include "game/scenes/GameCalendar.h"

#include <string>

namespace {

struct LevelPlan {
  std::vector<const char*> activities;
  const char* dialogue;
};

// Each day is one level, as the completion sequence reads the flags of the day just
// played. Days cycle through the plans below; an activity whose template is not in
// this build is left out of its level.
const std::vector<LevelPlan>& Plans() {
  static const std::vector<LevelPlan> plans = {
      {{"EyePaintingLayer1", "EyePaintingLayer2", "SimpleEyePaintingLayer"}, "Paint pretty patterns around my eyes!"},
      {{"HairCleaningController"}, "My fur needs a wash and a new look!"},
  };
  return plans;
}

constexpr int kDays = 30;

}  // namespace

std::vector<calendar::Days> GameCalendar(engine::World& world) {
  std::vector<calendar::Days> days;
  if (Plans().empty()) return days;
  for (int d = 0; d < kDays; ++d) {
    const LevelPlan& plan = Plans()[static_cast<size_t>(d) % Plans().size()];
    calendar::Levels level;
    for (const char* name : plan.activities)
      if (world.Templates().Has(name)) level.Activities.push_back(world.Templates().Find(name));
    level.levelDialogue = plan.dialogue;
    calendar::Days day;
    day.Level.push_back(std::move(level));
    days.push_back(std::move(day));
  }
  return days;
}
