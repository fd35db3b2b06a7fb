#pragma once

#include <memory>
#include <type_traits>

#include "engine/ref.h"

namespace engine {
class Component;
class SceneObject;
class Transform;
class World;
}  // namespace engine

namespace tween {

// The object or component a tween writes to. A tween ends silently once its target is
// destroyed, and KillTweensOf finds tweens through it. A plain value has no target.
class Binding {
 public:
  Binding() = default;
  Binding(engine::SceneObject& object);
  Binding(engine::Transform& transform);
  Binding(engine::Component& component);
  // A handle that has gone empty binds nothing, so killing its tweens is harmless.
  template <class T>
    requires std::is_base_of_v<engine::Handleable, T>
  Binding(const engine::Ref<T>& handle) {
    if (T* target = handle.Get()) *this = Binding(*target);
  }

  bool Alive() const { return !life_ || life_->alive; }
  // True when `bound` writes to this living target or, for an object, to one of its
  // components: killing an object's tweens stops those of its images and labels too.
  bool Covers(const Binding& bound) const;
  // The target's world; the current one for a plain value.
  engine::World& World() const;

 private:
  std::shared_ptr<engine::LifeFlag> life_;
  const engine::Handleable* target_ = nullptr;
  const engine::Handleable* object_ = nullptr;
  engine::World* world_ = nullptr;
};

}  // namespace tween
