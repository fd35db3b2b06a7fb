#include "game/activities/grooming/BathPhases.h"

#include "engine/singleton.h"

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
      {kShower, "Take the shower and rinse the bubbles away", Gesture::Drag, {}, {}, PhaseEnd::Signal(), {}},
      {kDone, "All clean! Tap Done", Gesture::Tap, {}, {}, PhaseEnd::Signal(), {}},
  };
}

void BathPhases::Start() { BeginPhases(); }

void BathPhases::OnShowerTaken() { EndPhase(soap_bath_phases::kSoap); }

void BathPhases::OnBubblesBurst() {
  EndPhase(soap_bath_phases::kSoap);
  EndPhase(soap_bath_phases::kShower);
}

bool BathPhases::OnDone() { return EndPhase(soap_bath_phases::kDone); }
