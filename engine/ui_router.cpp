/*
 * Keeps one press record per finger and turns the touch list into down, drag, up and click hooks.
 * Route first drops the records of vanished fingers, then takes the touches in order: Begin makes
 * a record, Move decides when a press becomes a drag, and End sends the up and perhaps the click.
 * Records hold their objects through Ref, and each delivery looks the target up again, since it
 * may have gone since the press began.
 */
#include "engine/ui_router.h"

#include <algorithm>

#include "engine/hook_caller.h"
#include "engine/scene_object.h"
#include "engine/ui_pointer.h"

namespace engine {

namespace {

using Hook = void (*)(Component&, const PointerEvent&);

// Hooks may add or destroy components, so the list is taken before any of them runs.
void Deliver(const Ref<SceneObject>& target, Hook hook, const PointerEvent& event) {
  SceneObject* object = target.Get();
  if (!object || !object->ActiveInHierarchy()) return;
  std::vector<Ref<Component>> listeners;
  for (const auto& component : object->Components()) listeners.emplace_back(component.get());
  // Each listener is checked just before its own hook, as an earlier one may have destroyed or
  // disabled it.
  for (const auto& listener : listeners)
    if (Component* component = listener.Get(); component && component->IsActiveAndEnabled()) hook(*component, event);
}

// Climbs from the given object towards the root and stops at the first enabled receiver that
// agrees. Disabled receivers are passed over, so the search goes on to the parents; null when
// nothing on the way agrees.
template <class Wants>
SceneObject* NearestReceiver(SceneObject* from, Wants wants) {
  for (SceneObject* object = from; object; object = object->Parent())
    for (const PointerReceiver* receiver : object->GetComponents<PointerReceiver>())
      if (receiver->IsActiveAndEnabled() && wants(*receiver)) return object;
  return nullptr;
}

SceneObject* PressReceiverOf(SceneObject* hit) {
  SceneObject* receiver = NearestReceiver(hit, [](const PointerReceiver& r) { return r.CatchesPresses(); });
  return receiver ? receiver : hit;
}

SceneObject* DragReceiverOf(SceneObject* hit) {
  return NearestReceiver(hit, [](const PointerReceiver& r) { return r.CatchesDrags(); });
}

}  // namespace

void PointerRouter::Route(const std::vector<Touch>& touches, const HitTest& hitTest) {
  // A finger the input no longer reports (the world lost track of it) ends silently.
  std::erase_if(presses_, [&](const Press& press) {
    return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == press.fingerId; });
  });
  for (const Touch& touch : touches) {
    if (touch.phase == TouchPhase::Began) {
      Begin(touch, hitTest);
      continue;
    }
    auto found = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == touch.fingerId; });
    // A finger that went down on nothing has no record, so it stays ignored until it begins again,
    // even if it slides onto an element.
    if (found == presses_.end()) continue;
    // Moving comes before ending, so movement reported with the lift still counts and can still
    // cancel the click.
    Move(*found, touch);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
      End(*found, touch, hitTest);
      presses_.erase(found);
    }
  }
}

void PointerRouter::Begin(const Touch& touch, const HitTest& hitTest) {
  // A finger that begins again replaces its old record, whose receiver hears no up hook.
  std::erase_if(presses_, [&](const Press& p) { return p.fingerId == touch.fingerId; });
  SceneObject* hit = hitTest(touch.position);
  if (!hit) return;
  Press press;
  press.fingerId = touch.fingerId;
  press.start = touch.position;
  press.hit = hit;
  press.receiver = PressReceiverOf(hit);
  presses_.push_back(press);
  Deliver(press.receiver, &HookCaller::PointerDown, {touch.position, Vec2(0.0f), touch.fingerId, press.receiver});
}

void PointerRouter::Move(Press& press, const Touch& touch) {
  if (touch.deltaPosition == Vec2(0.0f)) return;
  Vec2 delta = touch.deltaPosition;
  if (!press.dragging) {
    // Measured from the start rather than summed, so a finger that wanders a little and returns is
    // still a tap. From (100, 100), a touch at (103, 104) is 5 away and waits; one at (106, 108)
    // is exactly 10 away and starts a drag with delta (6, 8).
    if (glm::length(touch.position - press.start) < kDragThreshold) return;
    press.dragging = true;
    SceneObject* dragger = DragReceiverOf(press.hit.Get());
    // With no drag receiver the pressed object gets the drags itself, and its press stays alive
    // and can still click.
    press.dragReceiver = dragger ? Ref<SceneObject>(dragger) : press.receiver;
    // The way up to the threshold counts too, so a slow drag loses nothing.
    delta = touch.position - press.start;
    if (press.dragReceiver != press.receiver) {
      // The up hook is sent here, and the flag makes End skip its own up and the click.
      press.cancelled = true;
      Deliver(press.receiver, &HookCaller::PointerUp, {touch.position, Vec2(0.0f), touch.fingerId, press.receiver});
    }
  }
  Deliver(press.dragReceiver, &HookCaller::PointerDrag, {touch.position, delta, touch.fingerId, press.receiver});
}

void PointerRouter::End(Press& press, const Touch& touch, const HitTest& hitTest) {
  if (press.cancelled) return;
  const PointerEvent event{touch.position, Vec2(0.0f), touch.fingerId, press.receiver};
  Deliver(press.receiver, &HookCaller::PointerUp, event);
  if (touch.phase != TouchPhase::Ended) return;
  SceneObject* hit = hitTest(touch.position);
  // Receivers are compared, not the elements hit, so lifting over another child of the same button
  // still clicks it.
  if (!hit || press.receiver != PressReceiverOf(hit)) return;
  // Remembered before the click is heard, so a listener can ask which button sent it.
  lastClicked_ = press.receiver;
  Deliver(press.receiver, &HookCaller::PointerClick, event);
}

}  // namespace engine
