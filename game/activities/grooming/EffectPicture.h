#pragma once

#include "engine/component.h"
#include "engine/sprite_renderer.h"

// A picture that shows while the particle effect on its object plays: the water of a
// shower, a sparkle. The close-ups' pictures are drawn over every particle, so the
// effect alone would never be seen there.
class EffectPicture : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> picture;

 protected:
  void Wake() override { LateStep(); }
  void LateStep() override;
};
