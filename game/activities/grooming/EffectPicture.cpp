/*
 * Copies the effect's playing state onto the picture each late step; without an effect the picture
 * stays hidden.
 */
#include "game/activities/grooming/EffectPicture.h"

#include "engine/particles.h"

void EffectPicture::LateStep() {
  const auto* effect = Object().GetComponent<engine::ParticleEffect>();
  if (picture) picture->SetEnabled(effect && effect->IsPlaying());
}
