/*
 * Holds the list of registered scenes and records which of them to load, without building or
 * switching anything itself. Each load call looks up its entry by name or build index, logs an
 * error when there is none, and hands a found one to Queue. A plain load then takes a single slot,
 * while an asynchronous one joins a list; World reaches both as a friend.
 */
#include "engine/scene_director.h"

#include <algorithm>

#include "engine/debug_log.h"

namespace engine {

void SceneDirector::Register(std::string name, int buildIndex, SceneBuilder builder) {
  // Negative indices never clash, so many scenes may share -1, but their names must still differ.
  auto same = [&](const Entry& e) { return e.name == name || (buildIndex >= 0 && e.buildIndex == buildIndex); };
  if (std::any_of(entries_.begin(), entries_.end(), same)) {
    DebugLog::Error("Scene '" + name + "' clashes with a scene already registered by name or build index");
    return;
  }
  entries_.push_back({std::move(name), buildIndex, std::move(builder)});
}

// The result points into entries_, so a later Register may leave it dangling.
const SceneDirector::Entry* SceneDirector::Find(std::string_view name) const {
  for (const auto& entry : entries_)
    if (entry.name == name) return &entry;
  return nullptr;
}

const SceneDirector::Entry* SceneDirector::Find(int buildIndex) const {
  if (buildIndex < 0) return nullptr;
  for (const auto& entry : entries_)
    if (entry.buildIndex == buildIndex) return &entry;
  return nullptr;
}

int SceneDirector::SceneCountInBuild() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.buildIndex >= 0; }));
}

std::shared_ptr<AsyncLoad> SceneDirector::Queue(const Entry* entry, bool async) {
  if (!async) {
    // There is one slot, so a second plain load replaces a request still waiting here.
    pendingLoad_ = entry->name;
    return nullptr;
  }
  auto load = std::make_shared<AsyncLoad>();
  load->sceneName = entry->name;
  load->buildIndex = entry->buildIndex;
  // List and caller share one object: clearing allowSceneActivation on the returned handle changes
  // the queued load too.
  asyncLoads_.push_back(load);
  return load;
}

void SceneDirector::Load(std::string_view name) {
  const Entry* entry = Find(name);
  if (!entry) {
    DebugLog::Error("Cannot load scene '" + std::string(name) + "': no such scene in the build");
    return;
  }
  Queue(entry, false);
}

void SceneDirector::Load(int buildIndex) {
  const Entry* entry = Find(buildIndex);
  if (!entry) {
    DebugLog::Error("Cannot load scene with build index " + std::to_string(buildIndex) + ": no such scene in the build");
    return;
  }
  Queue(entry, false);
}

std::shared_ptr<AsyncLoad> SceneDirector::LoadAsync(std::string_view name) {
  const Entry* entry = Find(name);
  if (!entry) {
    DebugLog::Error("Cannot load scene '" + std::string(name) + "': no such scene in the build");
    return nullptr;
  }
  return Queue(entry, true);
}

std::shared_ptr<AsyncLoad> SceneDirector::LoadAsync(int buildIndex) {
  const Entry* entry = Find(buildIndex);
  if (!entry) {
    DebugLog::Error("Cannot load scene with build index " + std::to_string(buildIndex) + ": no such scene in the build");
    return nullptr;
  }
  return Queue(entry, true);
}

}  // namespace engine
