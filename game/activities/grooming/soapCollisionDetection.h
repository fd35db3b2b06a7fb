#pragma once

#include "engine/audio.h"
#include "game/activities/grooming/BubbleCounter.h"

// On the pedicure's soap bar: each spot it touches shows its foam; all of them soaped,
// the pedicure is told.
class soapCollisionDetection : public BubbleCounter {
 public:
  engine::Ref<engine::AudioSource> bubbleSound;
  bool isActive = false;

 protected:
  void Touched(engine::SceneObject& bubble) override;
  void Reached() override;
  bool Finished() const override { return isActive; }
};
