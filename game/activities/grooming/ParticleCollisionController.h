#pragma once

#include "engine/colliders.h"
#include "engine/component.h"

// On the bubble remover: pops the bubbles it touches while the rinse runs, and ends the
// rinse once all but the last 40 bubbles are gone.
class ParticleCollisionController : public engine::Component {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
