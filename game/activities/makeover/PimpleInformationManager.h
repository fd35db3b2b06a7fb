#pragma once

#include "engine/component.h"
#include "engine/particles.h"
#include "engine/scene_object.h"

// One pimple of the cat's face, on its tapped collider: the bump that squeezes flat, its
// burst and the hint that marks it until it is popped.
class PimpleInformationManager : public engine::Component {
 public:
  // The squeeze: blend shape 0 of the bump, from 0 (round) to 100 (flat).
  static constexpr float kFlat = 100.0f;
  static constexpr float kSqueezeSeconds = 0.5f;

  engine::Ref<engine::SceneObject> pimple;
  float loadValue = 0.0f;
  engine::Ref<engine::ParticleEffect> pussParticles;
  engine::Ref<engine::SceneObject> indication;

  void PopPimple();
  void OnUpdateValue(float value);
  void OnComplete();
};
