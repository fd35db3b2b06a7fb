#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "kits/touch/finger.h"

namespace touch {

// Moves its object with the fingers it is given: by their average motion this frame,
// measured at the object's own distance from the camera, so that the object stays under
// the finger and keeps its depth. A FingerUpdater hands it the fingers every frame.
class ManualTranslator : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;  // none: the main camera

  void Translate(const std::vector<const Finger*>& fingers);
};

}  // namespace touch
