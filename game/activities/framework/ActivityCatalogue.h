#pragma once

#include <string_view>
#include <vector>

#include "engine/messages.h"
#include "game/activities/framework/ActivityRecord.h"

// Every activity of the build, one record each. Records join the catalogue from their
// own files through an `ActivityRegistration`, so adding an activity edits no shared list.
namespace activity_catalogue {

// The records in name order, so that every run builds and plays them the same way.
std::vector<const ActivityRecord*> All();
const ActivityRecord* Find(std::string_view name);

// Adds a record; a second record of the same name is an error line and is left out.
void Add(ActivityRecord record);

// The interface's handlers of every record, as one message table over `base`.
const engine::MessageTable& UiHandlers(const engine::MessageTable* base);

// Registers every record's template in the world.
void RegisterTemplates(engine::World& world);
// Builds the phase instruction line and every record's panels on the main scene's interface.
void BuildPanels(const PanelSite& site);

}  // namespace activity_catalogue

// A static one of these in an activity's record file puts the record in the catalogue
// before the game starts.
struct ActivityRegistration {
  explicit ActivityRegistration(ActivityRecord record) { activity_catalogue::Add(std::move(record)); }
};
