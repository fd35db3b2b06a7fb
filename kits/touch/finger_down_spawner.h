#pragma once

#include "engine/camera.h"
#include "engine/templates.h"
#include "engine/ui_event.h"
#include "engine/ui_pointer.h"

namespace touch {

// A UI element that hands out pieces: a finger going down on it makes a copy of the
// template under the finger, `distance` ahead of the camera, and selects the copy's
// Selectable with that finger, so the piece follows it from the first frame.
class FingerDownSpawner : public engine::PointerReceiver {
 public:
  engine::Template prefab;
  engine::Ref<engine::Camera> camera;  // none: the main camera
  float distance = 10.0f;
  engine::Ref<engine::SceneObject> parent;  // where copies go; none: the scene's root
  // Scene data binds here what a new piece changes elsewhere (a list that must stop
  // scrolling while the piece is dragged).
  engine::UiEvent<engine::Ref<engine::SceneObject>> onSpawned;

 protected:
  void OnPointerDown(const engine::PointerEvent& event) override;
};

}  // namespace touch
