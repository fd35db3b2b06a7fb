#pragma once

#include "engine/audio.h"
#include "engine/particles.h"
#include "game/activities/grooming/ToolDragCycle.h"

// Drags the shower heads, soap bars and wet cloth of the main scene's activities. A
// shower head sprays and sounds while the finger is down, and fills the pedicure tub
// while it runs.
class ShowerMovementController : public ToolDragCycle {
 public:
  engine::Ref<engine::AudioSource> showerSound;
  bool shower = false;  // this one is a shower head
  engine::Ref<engine::ParticleEffect> showerParticles;
  bool teethShower = false;  // the tooth activity's shower, which has no tub to fill

 protected:
  const char* PickedTag() const override { return "Shower"; }
  bool GatedByTouchInput() const override { return true; }
  bool Frozen() override;
  void BeforePick(const engine::InputState& input) override;
  void OnLifted() override;

 private:
  void RaiseTubWater();
};
