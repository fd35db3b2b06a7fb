/*
 * Builds and tears down a world and tracks which one is current. A new world takes the current
 * slot and remembers the one it displaced, which returns when the new one is destroyed.
 */
#include "engine/world.h"

#include <algorithm>

#include "engine/debug_log.h"
#include "engine/scene_object.h"
#include "engine/settings_store.h"
#include "engine/world_internal.h"

namespace engine {

// One slot per thread, so a world made on one thread is not current on another. The reference lets
// the constructor and destructor write to it.
World*& CurrentWorldSlot() {
  thread_local World* current = nullptr;
  return current;
}

World::World(Options options)
    : options_(std::move(options)),
      random_(options_.seed),
      templates_(*this),
      activeScene_(std::make_unique<Scene>(*this, "", -1)),
      survivors_(std::make_unique<Scene>(*this, "(kept across loads)", -1)),
      prototypes_(std::make_unique<Scene>(*this, "(templates)", -1)) {
  clock_.fixedDeltaTime = options_.fixedDeltaTime;
  settings_ = options_.dataDirectory.empty() ? SettingsStore::InMemory()
                                             : std::make_unique<SettingsStore>(options_.dataDirectory);
  previous_ = CurrentWorldSlot();
  CurrentWorldSlot() = this;
}

World::~World() {
  // Tear down with hooks, as a quitting game would, while this world is still current.
  World*& current = CurrentWorldSlot();
  // The world being destroyed need not be the current one; whichever was current comes back at the
  // end.
  World* before = current;
  current = this;
  for (Scene* scene : {activeScene_.get(), survivors_.get()}) {
    while (!scene->roots_.empty()) DestroyNow(*scene->roots_.back());
  }
  Compact();
  deadComponents_.clear();
  deadObjects_.clear();
  routines_.clear();
  prototypes_.reset();
  // Last, in reverse order of making, since later modules may use earlier ones.
  while (!modules_.empty()) modules_.pop_back();
  // Saved after the hooks and modules are done, so settings they changed are included.
  settings_->Save();
  current = before == this ? previous_ : before;
}

World& World::Current() {
  World* current = CurrentWorldSlot();
  if (!current) throw MissingObject("no world is running");
  return *current;
}

World* World::CurrentOrNull() { return CurrentWorldSlot(); }

SceneObject& World::CreateObject(std::string name) { return activeScene_->CreateObject(std::move(name)); }

SceneObject* World::FindObject(std::string_view name) const {
  // The loaded scene wins when a kept object has the same name.
  if (SceneObject* found = activeScene_->FindObject(name)) return found;
  return survivors_->FindObject(name);
}

}  // namespace engine
