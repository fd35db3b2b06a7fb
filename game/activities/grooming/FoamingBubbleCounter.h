#pragma once

#include "engine/audio.h"
#include "game/activities/grooming/BubbleCounter.h"

// The counters whose tool leaves foam on each spot it touches (the pedicure's soap bar,
// the tooth brush): a foam sound, the spot's foam sprite switched on, and a switch that
// stops the counting once the activity has been told.
class FoamingBubbleCounter : public BubbleCounter {
 public:
  engine::Ref<engine::AudioSource> bubbleSound;
  bool isActive = false;

 protected:
  bool Finished() const override { return isActive; }
  // Switches the spot's foam on.
  static void ShowFoam(engine::SceneObject& bubble);
};
