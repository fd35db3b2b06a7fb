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

bool World::Build(const std::function<void()>& build, SceneObject* root) {
  const size_t firstWake = buildWake_.size();
  const char* failure = nullptr;
  std::string reason;
  ++buildDepth_;
  try {
    build();
  } catch (const std::exception& error) {
    failure = "failed";
    reason = error.what();
  } catch (...) {
    failure = "failed with an exception of unknown type";
  }
  // Whatever the builder threw, the depth comes back down, or nothing made afterwards
  // would ever wake.
  --buildDepth_;
  if (failure) {
    const std::string what = root ? "'" + root->Path() + "'" : std::string("objects");
    DebugLog::Error("Building " + what + " " + failure + (reason.empty() ? "" : ": " + reason));
    // A half-built tree must not wake and start as if it were whole: it goes at once,
    // before any of it has run a hook.
    if (root) {
      auto inTree = [root](const Component* c) { return &c->Object() == root || c->Object().IsChildOf(*root); };
      buildWake_.erase(std::remove_if(buildWake_.begin() + static_cast<std::ptrdiff_t>(firstWake), buildWake_.end(), inTree),
                       buildWake_.end());
      DestroyNow(*root);
    }
  }
  if (buildDepth_ == 0) {
    std::vector<Component*> waking;
    waking.swap(buildWake_);
    std::stable_sort(waking.begin(), waking.end(), RunsBefore);
    for (Component* component : waking)
      if (!component->woken_ && component->Object().ActiveInHierarchy()) Activate(*component);
  }
  return !failure;
}

void World::OnActivityChanged(SceneObject& object, bool nowActive) {
  // A hook may add components (told on their own) or switch the object back (then the
  // rest of this change no longer holds).
  std::vector<Ref<Component>> components;
  components.reserve(object.components_.size());
  for (const auto& component : object.components_) components.emplace_back(component.get());
  for (const auto& ref : components) {
    if (object.activeInHierarchy_ != nowActive) return;
    if (!ref) continue;
    Component& component = *ref;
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
