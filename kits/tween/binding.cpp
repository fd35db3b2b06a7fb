/*
 * Ties a tween to what it writes to, using a shared life flag to tell whether the target still
 * exists and pointers to compare targets.
 */
#include "kits/tween/binding.h"

#include "engine/world.h"

namespace tween {

Binding::Binding(engine::SceneObject& object)
    : life_(object.Life()), target_(&object), object_(&object), world_(&object.GetWorld()) {}

Binding::Binding(engine::Transform& transform) : Binding(transform.Object()) {}

Binding::Binding(engine::Component& component)
    : life_(component.Life()), target_(&component), object_(&component.Object()), world_(&component.GetWorld()) {}

bool Binding::Covers(const Binding& bound) const {
  if (!target_ || !life_->alive || !bound.Alive()) return false;
  // A component's binding also carries its object, which is how an object's binding matches it.
  return bound.target_ == target_ || bound.object_ == target_;
}

engine::World& Binding::World() const { return world_ ? *world_ : engine::World::Current(); }

}  // namespace tween
