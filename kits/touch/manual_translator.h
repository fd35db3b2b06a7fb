#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "kits/touch/finger.h"

namespace touch {

// Moves its object with the fingers it is given: by their average motion this frame,
// measured at the object's own distance from the camera, so that the object stays under
// the finger and keeps its depth. A FingerUpdater hands it the fingers every frame.
//
// A finger on glass would hide the tool's working end, so a tool keeps its distance from
// it and moves by its motion. A mouse pointer hides nothing: the first time a mouse press
// is handed over, the tool's tip (or the object itself) goes to the pointer, and follows
// it by its motion from there.
class ManualTranslator : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;  // none: the main camera
  engine::Ref<engine::SceneObject> tip;  // the working end; none: the object itself

  void Translate(const std::vector<const Finger*>& fingers);

 private:
  uint64_t carriedBy_ = 0;  // the mouse press the tool was last brought to
};

}  // namespace touch
