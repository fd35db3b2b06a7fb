/*
 * Destroys a colliding object tagged Player at once, and the remembered Nail on pointer release
 * while destroy is set.
 */
#include "game/activities/grooming/NaildestoryControl.h"

#include "engine/world.h"

void NaildestoryControl::OnCollisionEnter(const engine::Collision& contact) {
  if (!contact.Object().CompareTag("Player")) return;
  Nail = &contact.Object();
  GetWorld().Destroy(*Nail);
}

void NaildestoryControl::Step() {
  if (GetWorld().Input().PointerUp() && destroy && Nail) GetWorld().Destroy(*Nail);
}
