#pragma once

#include "engine/colliders.h"
#include "engine/component.h"

// On the scraper's edge: each tartar blob it meets is knocked off the tooth, flies up and
// away and vanishes; the last one sends the scraper away.
class ToothCleanerCollisionDetection : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> teethDirt;  // its children are the blobs
  int dirtCount = 0;
  int totalDirtCount = 0;

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
