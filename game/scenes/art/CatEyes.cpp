/*
 * Decides in each late step whether the eyes are shut, first from the animator's state and
 * otherwise from game time, and switches the eye objects only when that changes.
 */
#include "game/scenes/art/CatEyes.h"

#include <cmath>

#include "engine/world.h"

bool CatEyes::Closed() const {
  const engine::Animator* moves = animator.Get();
  if (moves && moves->IsInState("EyeClose")) return true;
  if (moves && (moves->IsInState("EyeBlink") || moves->IsInState("ExtendedlashBlink"))) {
    const float t = moves->NormalizedTime();
    return t > 0.25f && t < 0.75f;
  }
  // Shut for the last 0.14 of each 3.7 seconds, from 3.56 on; this also runs without an animator.
  return std::fmod(GetWorld().Time().time, kIdleBlinkEvery) > kIdleBlinkEvery - kIdleBlinkLength;
}

void CatEyes::LateStep() {
  const bool open = !Closed();
  for (const auto& eye : {left, right})
    if (engine::SceneObject* object = eye.Get(); object && object->ActiveSelf() != open) object->SetActive(open);
}
