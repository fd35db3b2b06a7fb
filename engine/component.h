#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/messages.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;
class Collider2D;
struct Collision;
struct PointerEvent;

// A piece of behaviour on a scene object. The engine calls its hooks in a fixed order:
// wake when the object first becomes active, enable/disable as it is switched, start
// once before its first per-frame step, then a step and a late step every frame.
class Component : public Handleable {
 public:
  // The engine kinds that the frame loop looks for on many objects each frame, one bit
  // each. An object knows which kinds it may hold, so asking it for one it lacks skips
  // the search by type. A class of such a kind says so with `kKind` and Kinds().
  enum Kind : uint32_t {
    kRigidBodyKind = 1u << 0,
    kCanvasKind = 1u << 1,
    kRectBoxKind = 1u << 2,
    kUiGraphicKind = 1u << 3,
    kUiGroupKind = 1u << 4,
    kScrollViewKind = 1u << 5,
    kColliderKind = 1u << 6,
  };
  virtual uint32_t Kinds() const { return 0; }

  Component() = default;
  ~Component() override = default;

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }
  // True from the moment this component or its object is marked for destruction.
  bool IsDestroyPending() const;

  // The class name as a player-facing log would show it, without namespaces.
  std::string TypeName() const;
  // "<object name> (<class name>)", the printed form of a component.
  std::string Describe() const;

  template <class T>
  T* GetComponent() const;

  // Delayed routines, stopped when this component is destroyed or its object deactivated.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  // Calls of a method in this component's message table after a delay of game time.
  void CallLater(std::string name, double delaySeconds);
  void CallRepeating(std::string name, double delaySeconds, double intervalSeconds);
  void CancelCall(std::string_view name);
  void CancelAllCalls();
  bool IsCallPending(std::string_view name) const;
  bool IsAnyCallPending() const;

  // Runs the named method of this component's message table; false when it has none.
  bool Receive(std::string_view name, const MessageArg& arg = {});

  // The order among component classes in every hook: lower runs first.
  virtual int ExecutionOrder() const { return 0; }
  virtual const MessageTable& Messages() const;

 protected:
  virtual void Wake() {}
  virtual void OnEnabled() {}
  virtual void Start() {}
  // A class without a per-frame step of its own comes here once; the frame loop passes
  // over it from then on, so the many components that only hold data cost nothing.
  virtual void Step() { stepsNothing_ = true; }
  virtual void LateStep() { lateStepsNothing_ = true; }
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*contact*/) {}
  virtual void OnCollisionStay(const Collision& /*contact*/) {}
  virtual void OnCollisionExit(const Collision& /*contact*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  virtual void OnPointerDrag(const PointerEvent& /*event*/) {}

 private:
  friend class World;
  friend class SceneObject;
  friend class HookCaller;

  SceneObject* object_ = nullptr;
  uint64_t serial_ = 0;
  int order_ = 0;
  bool enabled_ = true;
  bool woken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyPending_ = false;
  bool stepsNothing_ = false;
  bool lateStepsNothing_ = false;
};

}  // namespace engine

// Components are always used with their objects; one include brings both.
#include "engine/scene_object.h"
