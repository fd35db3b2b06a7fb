#pragma once

#include "engine/audio.h"
#include "game/activities/grooming/BubbleCounter.h"

// On the pedicure's cloth: each wet spot it wipes goes away; all of them wiped, the
// pedicure is told.
class ClothCollisionDetection : public BubbleCounter {
 public:
  bool isActive = false;
  engine::Ref<engine::AudioSource> clothCleaningSound;

 protected:
  void Start() override { EnableEveryCollider(); }
  void Touched(engine::SceneObject& bubble) override;
  void Reached() override;
  bool Finished() const override { return isActive; }
};
