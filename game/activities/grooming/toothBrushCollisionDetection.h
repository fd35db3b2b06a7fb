#pragma once

#include "engine/audio.h"
#include "game/activities/grooming/BubbleCounter.h"

// On the tooth brush: each tooth spot it brushes puffs paste foam; enough of them, and
// the tooth cleaning is told.
class toothBrushCollisionDetection : public BubbleCounter {
 public:
  engine::Ref<engine::AudioSource> bubbleSound;
  bool isActive = false;

 protected:
  void Touched(engine::SceneObject& bubble) override;
  void Reached() override;
  bool Finished() const override { return isActive; }
};
