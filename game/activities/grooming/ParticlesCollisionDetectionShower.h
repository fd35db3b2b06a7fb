#pragma once

#include <vector>

#include "engine/particles.h"

// On the bath shower's water: each drop that reaches a blob bursts it; at the two
// hundredth burst the Done button comes.
class ParticlesCollisionDetectionShower : public engine::Component {
 public:
  static constexpr int kBurstsForDone = 200;

  engine::Ref<engine::ParticleEffect> part;
  std::vector<engine::ParticleHit> collisionEvents;
  int collisionCount = 0;

 protected:
  void Start() override;

 private:
  void OnParticleCollision(engine::SceneObject& other, const std::vector<engine::ParticleHit>& events);
};
