/*
 * Turns trigger contacts into a count and one report: OnTriggerEnter hands each contact to
 * Counted, which runs the subclass's Touched and tells whether Reached is now due.
 */
#include "game/activities/grooming/BubbleCounter.h"

#include "engine/settings_store.h"
#include "engine/world.h"
#include "game/core/Attempt.h"

int BubbleCounter::Target() const { return Bubbles ? Bubbles->ChildCount() : 0; }

void BubbleCounter::EnableEveryCollider() {
  if (!Bubbles) return;
  for (const auto& child : Bubbles->Children())
    if (auto* collider = child->GetComponent<engine::Collider>()) collider->SetEnabled(true);
}

bool BubbleCounter::SoundOn() { return GetWorld().Settings().GetInt("Sound") == 0; }

void BubbleCounter::OnTriggerEnter(engine::Collider& other) {
  if (Counted(other)) Attempt(TypeName() + " reporting", [&] { Reached(); });
}

bool BubbleCounter::Counted(engine::Collider& other) {
  if (!other.Object().CompareTag("Bubble") || Finished()) return false;
  // Goes off before Touched runs, so a failure in there cannot leave the object able to count
  // again.
  other.SetEnabled(false);
  Attempt(TypeName() + " touching " + other.Object().Name(), [&] { Touched(other.Object()); });
  ++bubbleCount;
  // With three children the third bubble gets past this test and sets reported_, which turns back
  // a fourth.
  if (reported_ || bubbleCount < Target()) return false;
  reported_ = true;
  return true;
}
