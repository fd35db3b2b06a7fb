#pragma once

#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/colliders.h"
#include "engine/component.h"

// On the plucker's tip in the tooth cleaning. While pulling, it takes a bad tooth out of
// its socket (or any loose tooth) and drops it on the tray; after the fourth, the sockets
// open and the new teeth come. While placing, it takes a new tooth from their tray and
// sets it into the socket of the same name; after the fourth the activity is over.
class ToothPluckerCollisionDetection : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> activeTooth;  // the tooth held, if any
  engine::Ref<engine::Animator> pluckerAnimator;
  int count = 0;
  std::vector<engine::Ref<engine::SceneObject>> replaceableTeeth;  // the sockets
  bool toothPlacing = false;
  engine::Ref<engine::AudioSource> pluckSound;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void AtSocket(engine::Collider& socket);
  void AtTray(engine::SceneObject& tray);
  void Take(engine::SceneObject& tooth);
  void PlayPluck();
};
