/*
 * Holds the activity records in one map sorted by name and serves the rest of the game from it.
 * Add fills the map; RegisterTemplates and BuildPanels walk it in name order and call what each
 * record supplies. The records' button handlers are also strung into a single message table,
 * created on the first UiHandlers call and rebuilt by each later Add, so records may join before
 * or after that call.
 */
#include "game/activities/framework/ActivityCatalogue.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/debug_log.h"
#include "game/activities/framework/PhaseInstruction.h"

namespace activity_catalogue {

namespace {

struct Catalogue {
  // Map entries do not move when others join, so pointers handed out by All and Find stay good.
  // The transparent comparison lets Find search by string_view without building a string.
  std::map<std::string, ActivityRecord, std::less<>> records;
  // A chain of one-entry tables; the interface's table keeps pointing at the same head
  // object, which is rebuilt when a record joins.
  std::deque<engine::MessageTable> chain;
  std::unique_ptr<engine::MessageTable> handlers;
  // Set by the first UiHandlers call; the base given to later calls is not used.
  const engine::MessageTable* handlersBase = nullptr;
};

// Records join from static objects of other files; a function-local catalogue is built
// before the first of them, whatever the order of their files.
Catalogue& Records() {
  static Catalogue catalogue;
  return catalogue;
}

// Each table holds one handler and points to the one before: handlers x, y and then z give base,
// x, y, z, head. A deque keeps its elements in place as it grows at the end, so those pointers
// hold. Between the clear and the final assignment the head refers to tables that are gone, so
// nothing may look up a handler in between.
void RebuildHandlers(Catalogue& catalogue) {
  if (!catalogue.handlers) return;
  catalogue.chain.clear();
  const engine::MessageTable* top = catalogue.handlersBase;
  for (const auto& [name, record] : catalogue.records)
    for (const engine::MessageEntry& entry : record.uiHandlers) top = &catalogue.chain.emplace_back(top, std::initializer_list<engine::MessageEntry>{entry});
  *catalogue.handlers = engine::MessageTable(top, {});
}

}  // namespace

std::vector<const ActivityRecord*> All() {
  std::vector<const ActivityRecord*> all;
  for (const auto& [name, record] : Records().records) all.push_back(&record);
  return all;
}

const ActivityRecord* Find(std::string_view name) {
  const auto& records = Records().records;
  const auto found = records.find(name);
  return found == records.end() ? nullptr : &found->second;
}

void Add(ActivityRecord record) {
  Catalogue& catalogue = Records();
  if (record.name.empty() || catalogue.records.count(record.name)) {
    engine::DebugLog::Error("Activity catalogue: the record '" + record.name +
                            "' is unnamed or already there; it is left out");
    return;
  }
  // The key needs its own copy, because the record is moved into the map along with its name.
  std::string name = record.name;
  catalogue.records.emplace(std::move(name), std::move(record));
  RebuildHandlers(catalogue);
}

const engine::MessageTable& UiHandlers(const engine::MessageTable* base) {
  Catalogue& catalogue = Records();
  if (!catalogue.handlers) {
    catalogue.handlers = std::make_unique<engine::MessageTable>();
    catalogue.handlersBase = base;
    RebuildHandlers(catalogue);
  }
  return *catalogue.handlers;
}

void RegisterTemplates(engine::World& world) {
  for (const ActivityRecord* record : All())
    if (record->registerTemplate) record->registerTemplate(world);
}

// The phase instruction line is built on the canvas before any activity's panels.
void BuildPanels(const PanelSite& site) {
  BuildPhaseInstruction(site.canvas);
  for (const ActivityRecord* record : All())
    if (record->buildPanels) record->buildPanels(site);
}

}  // namespace activity_catalogue
