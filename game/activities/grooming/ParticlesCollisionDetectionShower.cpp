/*
 * Turns the water's hits on foamed spots into the progress of the bath. Start switches the
 * particle effect's collisions on and registers a listener, which hands each report to
 * OnParticleCollision. There every hit on a spot that still has a blob raises collisionCount, and
 * the new total goes to BathPhases if one is present.
 */
#include "game/activities/grooming/ParticlesCollisionDetectionShower.h"

#include "engine/colliders.h"
#include "engine/settings_store.h"
#include "engine/world.h"
#include "game/activities/grooming/BathPhases.h"
#include "game/activities/grooming/UiManagerCleaning.h"
#include "game/activities/grooming/SoapController.h"
#include "game/core/Attempt.h"

void ParticlesCollisionDetectionShower::Start() {
  part = GetComponent<engine::ParticleEffect>();
  if (!part) {
    engine::DebugLog::Error(Object().Path() + ": the shower's water counter has no water to watch");
    return;
  }
  part->collisions = true;
  // The listener keeps a reference it can test, so a report that comes after this component is
  // gone does nothing.
  const engine::Ref<ParticlesCollisionDetectionShower> self(this);
  part->AddHitListener(*this, [self](engine::SceneObject& other, const std::vector<engine::ParticleHit>& events) {
    if (self) self->OnParticleCollision(other, events);
  });
}

void ParticlesCollisionDetectionShower::OnParticleCollision(engine::SceneObject& other,
                                                            const std::vector<engine::ParticleHit>& events) {
  collisionEvents = events;
  // Three hits in one report on a spot with a blob add three to the count, though only one blob
  // goes.
  for (size_t i = 0; i < collisionEvents.size(); ++i) {
    if (!other.CompareTag("Bubble") && !other.CompareTag("Pop")) continue;
    if (auto* collider = other.GetComponent<engine::Collider>()) collider->SetEnabled(false);
    // The burst blob goes at the end of the frame, so every drop that reached it counts.
    if (other.ChildCount() == 0) continue;
    GetWorld().Destroy(*other.Children().front());
    ++collisionCount;
    Attempt("The burst sound", [&] {
      engine::AudioSource& pop = *SoapController::instance->popSound;
      if (GetWorld().Settings().GetInt("Sound") == 0 && !pop.IsPlaying()) pop.Play();
    });
    BathPhases* phases = BathPhases::instance.Get();
    if (phases) phases->OnBursts(collisionCount);
    // The count rises by one at a time, so equality holds once, at 200; the 201st hit does not
    // offer Done again.
    if (collisionCount == kBurstsForDone) {
      Attempt("Offering Done", [] { UiManagerCleaning::instance->doneButton->SetActive(true); });
      if (phases) phases->OnBubblesBurst();
    }
  }
}
