#include "game/scenes/GameCalendar.h"

#include "game/scenes/CalendarResolution.h"

namespace {

// Each day is one level, as the completion sequence reads the flags of the day just
// played. Days cycle through the plans below. The steps of a level build on each other:
// the second eye-painting layer paints over the first, and a one-layer face, which puts a
// whole new picture on, never comes after them.
const std::vector<PlannedLevel>& Plans() {
  static const std::vector<PlannedLevel> plans = {
      {{"EyePaintingLayer1", "EyePaintingLayer2"}, "Paint pretty patterns around my eyes!"},
      {{"HairCleaningController"}, "My fur needs a wash and a new look!"},
      {{"MedicalScene", "SimpleEyePaintingLayer"}, "I don't feel well... Can we see the vet?"},
      {{"LoadCleaningScene", "FaceCleaningController"}, "Bath time! Then my muddy face needs a wash."},
      {{"FacePaintingController"}, "Paint my face in a brand new colour!"},
      {{"FaceStencilController", "StencilsExtendedController"}, "Spray some pretty stencils on my face!"},
  };
  return plans;
}

constexpr int kDays = 30;

}  // namespace

std::vector<PlannedDay> GameCalendarPlan() {
  std::vector<PlannedDay> days;
  for (int d = 0; d < kDays; ++d) days.push_back({Plans()[static_cast<size_t>(d) % Plans().size()]});
  return days;
}

std::vector<calendar::Days> GameCalendar(engine::World& world) { return ResolveCalendar(world, GameCalendarPlan()); }
