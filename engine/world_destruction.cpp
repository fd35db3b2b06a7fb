// Destruction, deferred to the end of the frame or to a delay, with the disable and
// destroy hooks in order.
#include <algorithm>
#include <cmath>

#include "engine/debug_log.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "engine/world_internal.h"

namespace engine {

void World::Destroy(SceneObject& object, double delaySeconds) {
  if (object.OwnerScene() == prototypes_.get()) {
    DebugLog::Error("A template's own instance cannot be destroyed: '" + object.Path() + "'");
    return;
  }
  if (std::isfinite(delaySeconds) && delaySeconds > 0.0) {
    timedDestroys_.push_back(std::make_unique<TimedDestroy>(TimedDestroy{&object, nullptr, clock_.time + delaySeconds}));
    return;
  }
  if (object.destroyPending_) return;
  std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
    o.destroyPending_ = true;
    for (const auto& child : o.children_) mark(*child);
  };
  mark(object);
  objectsToDestroy_.emplace_back(&object);
}

void World::Destroy(Component& component, double delaySeconds) {
  if (std::isfinite(delaySeconds) && delaySeconds > 0.0) {
    timedDestroys_.push_back(std::make_unique<TimedDestroy>(TimedDestroy{nullptr, &component, clock_.time + delaySeconds}));
    return;
  }
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  componentsToDestroy_.emplace_back(&component);
}

void World::Bury(Component& component) {
  if (component.woken_ && component.enabled_ && component.Object().ActiveInHierarchy())
    Guard(component, "OnDisabled", [&] { component.OnDisabled(); });
  if (component.woken_) Guard(component, "OnDestroyed", [&] { component.OnDestroyed(); });
  Forget(component);
}

void World::Forget(Component& component) {
  StopRoutinesOf(component);
  CancelCalls(component, {});
  component.destroyPending_ = true;
  component.MarkDead();
}

void World::DestroyNow(Component& component) {
  if (!component.IsAlive()) return;
  Bury(component);
  auto& list = component.Object().components_;
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (found == list.end()) return;
  deadComponents_.push_back(std::move(*found));
  list.erase(found);
}

namespace {

// An object and everything under it, parents before children.
std::vector<SceneObject*> TreeOf(SceneObject& root) {
  std::vector<SceneObject*> tree{&root};
  for (size_t i = 0; i < tree.size(); ++i)
    for (const auto& child : tree[i]->Children()) tree.push_back(child.get());
  return tree;
}

}  // namespace

std::unique_ptr<SceneObject> World::Unlink(SceneObject& object) {
  auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
  if (found == list.end()) return nullptr;
  std::unique_ptr<SceneObject> owned = std::move(*found);
  list.erase(found);
  return owned;
}

void World::DestroyNow(SceneObject& object) {
  if (!object.IsAlive()) {
    // Dead already, yet still in a list (a hook moved it while its tree was going):
    // only its place is left to clear, or a teardown waiting for that list would wait forever.
    if (auto owned = Unlink(object)) deadObjects_.push_back(std::move(owned));
    return;
  }
  const std::vector<SceneObject*> tree = TreeOf(object);
  for (SceneObject* o : tree) o->destroyPending_ = true;
  for (SceneObject* o : tree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& component = *o->components_[i];
      if (component.woken_ && component.enabled_ && o->activeInHierarchy_)
        Guard(component, "OnDisabled", [&] { component.OnDisabled(); });
    }
  for (SceneObject* o : tree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& component = *o->components_[i];
      if (component.woken_) Guard(component, "OnDestroyed", [&] { component.OnDestroyed(); });
      Forget(component);
    }
  // The hooks may have moved part of the tree elsewhere (an effect let go by its owner)
  // or made something new in it. All of it was marked with the tree and dies with it,
  // wherever it went; what is new goes without hooks of its own.
  std::vector<SceneObject*> doomed;
  for (SceneObject* o : tree)
    for (SceneObject* d : TreeOf(*o)) doomed.push_back(d);
  // In the order the objects were made, so a run goes the same way wherever its objects
  // happen to lie in memory.
  const auto madeBefore = [](const SceneObject* a, const SceneObject* b) { return a->Serial() < b->Serial(); };
  std::sort(doomed.begin(), doomed.end(), madeBefore);
  doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
  for (SceneObject* d : doomed) {
    d->destroyPending_ = true;
    for (const auto& component : d->components_)
      if (component->IsAlive()) Forget(*component);
    d->MarkDead();
  }
  for (SceneObject* d : doomed) {
    const bool goesWithItsParent = d != &object && d->parent_ && std::binary_search(doomed.begin(), doomed.end(), d->parent_, madeBefore);
    if (goesWithItsParent) continue;
    if (auto owned = Unlink(*d)) deadObjects_.push_back(std::move(owned));
  }
}

void World::Compact() {
  auto dead = [](const Component* c) { return !c->IsAlive(); };
  std::erase_if(ordered_, dead);
  std::erase_if(incoming_, dead);
  std::erase_if(startQueue_, dead);
  std::erase_if(buildWake_, dead);
  std::erase_if(routines_, [](const auto& slot) { return !slot->owner->IsAlive() && !slot->running; });
  std::erase_if(calls_, [](const auto& call) { return !call->owner->IsAlive(); });
}

void World::ProcessDestroys() {
  for (auto& timed : timedDestroys_) {
    if (clock_.time + kTimeEpsilon < timed->due) continue;
    if (SceneObject* object = timed->object.Get()) Destroy(*object);
    if (Component* component = timed->component.Get()) Destroy(*component);
    timed->due = -1.0;
  }
  std::erase_if(timedDestroys_, [](const auto& timed) { return timed->due < 0.0; });

  bool any = false;
  // A destroy hook may destroy more; keep going until nothing is left to do.
  while (!objectsToDestroy_.empty() || !componentsToDestroy_.empty()) {
    any = true;
    std::vector<Ref<Component>> components;
    components.swap(componentsToDestroy_);
    for (auto& ref : components)
      if (Component* component = ref.Get()) DestroyNow(*component);
    std::vector<Ref<SceneObject>> objects;
    objects.swap(objectsToDestroy_);
    for (auto& ref : objects)
      if (SceneObject* object = ref.Get()) DestroyNow(*object);
  }
  if (!any) return;
  Compact();
  deadComponents_.clear();
  deadObjects_.clear();
}

}  // namespace engine
