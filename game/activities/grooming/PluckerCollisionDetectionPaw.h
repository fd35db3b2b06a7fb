#pragma once

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/colliders.h"
#include "engine/component.h"
#include "engine/routine.h"

// On the paw plucker's tip: it pulls one thorn at a time out of the paw (the view jolts)
// and drops it on the tray, where the paw care counts what is left.
class PluckerCollisionDetectionPaw : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> activeNail;  // the thorn held, if any
  engine::Ref<engine::Animator> pluckerAnimator;
  engine::Ref<engine::AudioSource> pluckSound;
  engine::Ref<engine::SceneObject> indication;  // the hint, gone at the first pull
  engine::Vec3 originalPosition{0.0f};          // the activity camera's, before a jolt

  // A bob of the plucker with the thorn in its jaws, which then comes to hand again.
  void PluckerSequence();

  const engine::MessageTable& Messages() const override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Pull(engine::Collider& thorn);
  void Jolt();
  engine::Routine JoltBack();
  // Jolts whose way back is still to come: a pull during one keeps the place it started from.
  int joltsUnderway_ = 0;
};
