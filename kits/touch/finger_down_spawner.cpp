/*
 * Answers a press on a UI element by copying a template, placing the copy, selecting it and only
 * then telling the listeners, who so find it already in place.
 */
#include "kits/touch/finger_down_spawner.h"

#include "engine/world.h"
#include "kits/touch/fingers.h"
#include "kits/touch/selectable.h"
#include "kits/touch/view_camera.h"

namespace touch {

void FingerDownSpawner::OnPointerDown(const engine::PointerEvent& event) {
  engine::World& world = GetWorld();
  const engine::Camera& view = ViewCamera(camera, world);
  engine::SceneObject* piece =
      world.Templates().Instantiate(prefab, parent ? &parent->transform : nullptr);
  if (!piece) return;
  piece->transform.SetPosition(view.ScreenToWorldPoint(engine::Vec3(event.position, distance)));
  const Finger* finger = Fingers::Of(world).FindById(event.fingerId);
  // A template without a Selectable is still placed and announced, just not held.
  if (Selectable* selectable = piece->GetComponent<Selectable>(); selectable && finger) selectable->Select(*finger);
  onSpawned.Invoke(*this, piece);
}

}  // namespace touch
