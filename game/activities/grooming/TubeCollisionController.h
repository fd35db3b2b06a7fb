#pragma once

#include <memory>

#include "engine/audio.h"
#include "engine/colliders.h"
#include "engine/component.h"
#include "engine/particles.h"
#include "engine/sprite.h"

// On the ointment tube's tip: each wound it touches is dressed; at the fifth the tube
// leaves and the paw care ends.
class TubeCollisionController : public engine::Component {
 public:
  int woundCount = 0;
  std::shared_ptr<engine::Sprite> tubeSprite;  // a dressed wound
  engine::Ref<engine::AudioSource> tubeApplySound;
  engine::Ref<engine::ParticleEffect> sparkle;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
