#pragma once

#include "engine/animator.h"
#include "engine/colliders.h"
#include "engine/component.h"

// On the leech plucker's tip: it takes a leech the glass lies over and drops it on the
// tray, where the leech removal counts what is left.
class PluckerDetection : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> activeLeech;  // the leech held, if any
  engine::Ref<engine::Animator> pluckerAnimator;
  engine::Ref<engine::SceneObject> indication;  // the hint at the plucker

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Take(engine::Collider& leech);
};
