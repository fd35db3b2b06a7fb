#pragma once

#include "engine/colliders.h"
#include "engine/component.h"

// On the spray bottle's nozzle: every spray spot of the hair it touches puffs foam.
class HairCleaner : public engine::Component {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
