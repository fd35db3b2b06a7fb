#include "game/activities/grooming/BathPhases.h"

#include "engine/singleton.h"
#include "game/activities/grooming/ParticlesCollisionDetectionShower.h"

engine::Ref<BathPhases> BathPhases::instance;

void BathPhases::Wake() {
  if (!engine::ClaimSingleton(instance, *this)) return;
  // The bath shows its own interstitial and reports nothing: it ends by going back.
  endJingle = false;
  endAdBreak = false;
  SetPhases(PhaseTable(), kEnding);
}

std::vector<Phase> BathPhases::PhaseTable() {
  using namespace soap_bath_phases;
  return {
      {kSoap, "Rub a soap over the cat, or tap it to foam all at once", Gesture::Rub, {}, {}, PhaseEnd::Signal(), {}},
      {kShower, "Take the shower and rinse the bubbles away", Gesture::Drag, {}, {},
       PhaseEnd::Counter(ParticlesCollisionDetectionShower::kBurstsForDone), {}},
      {kDone, "All clean! Tap Done", Gesture::Tap, {}, {}, PhaseEnd::Signal(), {}},
  };
}

void BathPhases::Start() { BeginPhases(); }

void BathPhases::OnShowerTaken() { EndPhase(soap_bath_phases::kSoap); }

// The shower's own count is the one that offers Done; the phase takes it up from wherever
// it stands, bursts before the phase ran included.
void BathPhases::OnBursts(int bursts) {
  if (Running(soap_bath_phases::kShower) && bursts > Counted()) Count(bursts - Counted());
}

void BathPhases::OnBubblesBurst() {
  EndPhase(soap_bath_phases::kSoap);
  EndPhase(soap_bath_phases::kShower);
}

bool BathPhases::OnDone() { return EndPhase(soap_bath_phases::kDone); }
