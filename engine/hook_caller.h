#pragma once

namespace engine {

class Component;
class Collider;
class Collider2D;
struct Collision;
struct PointerEvent;

// Calls the event hooks that engine modules (physics contacts, UI pointer events) deliver,
// each inside the same boundary World puts around its own hooks: an exception is written
// to the error log with the hook, the component and its object, and the game goes on.
// A component waiting to be destroyed, or on an object that is, hears nothing more.
class HookCaller {
 public:
  static void TriggerEnter(Component& component, Collider& other);
  static void TriggerStay(Component& component, Collider& other);
  static void TriggerExit(Component& component, Collider& other);
  static void CollisionEnter(Component& component, const Collision& contact);
  static void CollisionStay(Component& component, const Collision& contact);
  static void CollisionExit(Component& component, const Collision& contact);
  static void TriggerEnter2D(Component& component, Collider2D& other);
  static void TriggerStay2D(Component& component, Collider2D& other);
  static void TriggerExit2D(Component& component, Collider2D& other);

  static void PointerDown(Component& component, const PointerEvent& event);
  static void PointerUp(Component& component, const PointerEvent& event);
  static void PointerClick(Component& component, const PointerEvent& event);
  static void PointerDrag(Component& component, const PointerEvent& event);

 private:
  static bool Hears(const Component& component);
};

}  // namespace engine
