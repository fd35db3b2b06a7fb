#pragma once

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/colliders.h"
#include "engine/component.h"

// On the blade of the pedicure's clipper: a nail it meets is cut once. Its mark goes, the
// clipper snaps and clicks, and the clipping drops away.
class NailCollisionDetection : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::AudioSource> nailCutterSound;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
