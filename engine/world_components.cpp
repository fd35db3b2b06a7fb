// Components joining the world: waking, enabling, queueing their start, and the
// build that holds every wake back until a whole tree exists.
#include <algorithm>
#include <exception>

#include "engine/debug_log.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "engine/world_internal.h"

namespace engine {

bool World::RunsBefore(const Component* a, const Component* b) {
  if (a->order_ != b->order_) return a->order_ < b->order_;
  if (a->object_->Serial() != b->object_->Serial()) return a->object_->Serial() < b->object_->Serial();
  return a->serial_ < b->serial_;
}

void World::OnComponentAttached(Component& component) {
  if (IsBuilding()) {
    buildWake_.push_back(&component);
    return;
  }
  if (component.Object().ActiveInHierarchy()) Activate(component);
}

void World::Activate(Component& component) {
  component.woken_ = true;
  incoming_.push_back(&component);
  Guard(component, "Wake", [&] { component.Wake(); });
  if (component.destroyPending_ || component.Object().IsDestroyPending()) return;
  if (component.enabled_ && component.Object().ActiveInHierarchy()) {
    Guard(component, "OnEnabled", [&] { component.OnEnabled(); });
    if (!component.started_ && !component.startQueued_) {
      component.startQueued_ = true;
      startQueue_.push_back(&component);
    }
  }
}

void World::Build(const std::function<void()>& build, SceneObject* root) {
  (void)root;
  ++buildDepth_;
  try {
    build();
  } catch (const std::exception& error) {
    DebugLog::Error(std::string("Building objects failed: ") + error.what());
  }
  --buildDepth_;
  if (buildDepth_ > 0) return;
  std::vector<Component*> waking;
  waking.swap(buildWake_);
  std::stable_sort(waking.begin(), waking.end(), RunsBefore);
  for (Component* component : waking)
    if (!component->woken_ && component->Object().ActiveInHierarchy()) Activate(*component);
}

void World::OnActivityChanged(SceneObject& object, bool nowActive) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (nowActive) {
      if (!component.woken_) {
        if (IsBuilding()) buildWake_.push_back(&component);
        else Activate(component);
      } else if (component.enabled_) {
        Guard(component, "OnEnabled", [&] { component.OnEnabled(); });
        if (!component.started_ && !component.startQueued_) {
          component.startQueued_ = true;
          startQueue_.push_back(&component);
        }
      }
    } else {
      if (component.woken_ && component.enabled_) Guard(component, "OnDisabled", [&] { component.OnDisabled(); });
      StopRoutinesOf(component);
    }
  }
}

void World::OnEnabledChanged(Component& component) {
  if (!component.woken_ || !component.Object().ActiveInHierarchy()) return;
  if (component.enabled_) {
    Guard(component, "OnEnabled", [&] { component.OnEnabled(); });
    if (!component.started_ && !component.startQueued_) {
      component.startQueued_ = true;
      startQueue_.push_back(&component);
    }
  } else {
    Guard(component, "OnDisabled", [&] { component.OnDisabled(); });
  }
}

}  // namespace engine
