/*
 * Delivers physics and pointer events to a component's hooks. Each public method first asks Hears
 * whether the component may still be called, then passes the hook's name, its method pointer and
 * the event to Guarded, which runs the call inside GuardHook. An event for a component that no
 * longer hears is dropped without a log line. No state is kept between calls, so the order of
 * events is up to the caller.
 */
#include "engine/hook_caller.h"

#include <exception>
#include <string>

#include "engine/component.h"
#include "engine/hook_guard.h"

namespace engine {

namespace {

// Arg is a reference type that callers spell out, since deduction would get Collider from the
// argument but Collider& from the method and fail. It also means the event reaches the hook
// uncopied.
template <class Arg>
void Guarded(Component& component, const char* hook, void (Component::*method)(Arg), Arg argument) {
  GuardHook(component, hook, [&] { (component.*method)(argument); });
}

}  // namespace

// Tested afresh for each delivery, so a component marked for destruction by one hook misses the
// next.
bool HookCaller::Hears(const Component& component) {
  return component.IsAlive() && !component.destroyPending_ && !component.Object().IsDestroyPending();
}

void HookCaller::TriggerEnter(Component& component, Collider& other) {
  // Nothing checks that the name matches the method pointer; a mismatch would show only as a
  // misleading error log.
  if (Hears(component)) Guarded<Collider&>(component, "OnTriggerEnter", &Component::OnTriggerEnter, other);
}

void HookCaller::TriggerStay(Component& component, Collider& other) {
  if (Hears(component)) Guarded<Collider&>(component, "OnTriggerStay", &Component::OnTriggerStay, other);
}

void HookCaller::TriggerExit(Component& component, Collider& other) {
  // Exit events pass the same test, so a component that had its enter event may never get the
  // matching exit once its destruction is pending.
  if (Hears(component)) Guarded<Collider&>(component, "OnTriggerExit", &Component::OnTriggerExit, other);
}

void HookCaller::CollisionEnter(Component& component, const Collision& contact) {
  if (Hears(component))
    Guarded<const Collision&>(component, "OnCollisionEnter", &Component::OnCollisionEnter, contact);
}

void HookCaller::CollisionStay(Component& component, const Collision& contact) {
  if (Hears(component)) Guarded<const Collision&>(component, "OnCollisionStay", &Component::OnCollisionStay, contact);
}

void HookCaller::CollisionExit(Component& component, const Collision& contact) {
  if (Hears(component)) Guarded<const Collision&>(component, "OnCollisionExit", &Component::OnCollisionExit, contact);
}

void HookCaller::TriggerEnter2D(Component& component, Collider2D& other) {
  if (Hears(component)) Guarded<Collider2D&>(component, "OnTriggerEnter2D", &Component::OnTriggerEnter2D, other);
}

void HookCaller::TriggerStay2D(Component& component, Collider2D& other) {
  if (Hears(component)) Guarded<Collider2D&>(component, "OnTriggerStay2D", &Component::OnTriggerStay2D, other);
}

void HookCaller::TriggerExit2D(Component& component, Collider2D& other) {
  if (Hears(component)) Guarded<Collider2D&>(component, "OnTriggerExit2D", &Component::OnTriggerExit2D, other);
}

void HookCaller::PointerDown(Component& component, const PointerEvent& event) {
  if (Hears(component)) Guarded<const PointerEvent&>(component, "OnPointerDown", &Component::OnPointerDown, event);
}

void HookCaller::PointerUp(Component& component, const PointerEvent& event) {
  if (Hears(component)) Guarded<const PointerEvent&>(component, "OnPointerUp", &Component::OnPointerUp, event);
}

void HookCaller::PointerClick(Component& component, const PointerEvent& event) {
  if (Hears(component)) Guarded<const PointerEvent&>(component, "OnPointerClick", &Component::OnPointerClick, event);
}

void HookCaller::PointerDrag(Component& component, const PointerEvent& event) {
  if (Hears(component)) Guarded<const PointerEvent&>(component, "OnPointerDrag", &Component::OnPointerDrag, event);
}

}  // namespace engine
