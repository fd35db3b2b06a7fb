#pragma once

#include "engine/colliders.h"
#include "engine/component.h"

class FaceCleaningController;

// Routes the contacts of the face wash's two tools: the spray's reach finds the foam
// spots ("Bubble"), the remover's reach the bubbles ("Pop").
class FaceCollisionController : public engine::Component {
 public:
  bool isCleaningSpray = false;
  engine::Ref<FaceCleaningController> faceCleaningController;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
