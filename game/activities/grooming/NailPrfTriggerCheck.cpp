/*
 * Destroys its own object on pointer release unless isCollision is set.
 */
#include "game/activities/grooming/NailPrfTriggerCheck.h"

#include "engine/world.h"

void NailPrfTriggerCheck::Step() {
  if (GetWorld().Input().PointerUp() && !isCollision) GetWorld().Destroy(Object());
}
