/*
 * Makes a touched spot's foam visible, and leaves an object without a sprite renderer as it is.
 */
#include "game/activities/grooming/FoamingBubbleCounter.h"

#include "engine/sprite_renderer.h"

void FoamingBubbleCounter::ShowFoam(engine::SceneObject& bubble) {
  if (auto* foam = bubble.GetComponent<engine::SpriteRenderer>()) foam->SetEnabled(true);
}
