/*
 * Opens the medical level as a single phase. Wake claims the instance and describes the phase,
 * Start sets it going, and ShowTheUnwellCat plays its opening before the Go button is due.
 */
#include "game/medical/MedicalVisit.h"

#include "engine/singleton.h"
#include "game/core/Attempt.h"
#include "game/core/CameraMoves.h"
#include "game/core/GameController.h"
#include "game/core/SoundManager.h"

engine::Ref<MedicalVisit> MedicalVisit::instance;

namespace {

// Close on the cat's face, as the face activities see it.
const engine::Vec3 kCloseUp{-2.39f, 25.77f, 58.45f};
const engine::Vec3 kCloseUpTurn{16.211f, -180.0f, 0.0f};

}  // namespace

void MedicalVisit::Wake() {
  // A second copy stops here and is given no phases.
  if (!engine::ClaimSingleton(instance, *this)) return;
  SetPhases({{medical_visit_phases::kGoToTheVet,
              "The cat feels unwell: take it to the vet",
              Gesture::Tap,
              [this] { return ShowTheUnwellCat(); },
              {},
              PhaseEnd::Done([this] { return goButton; }, kGoDelay),
              {}}},
            kEnding);
}

void MedicalVisit::Start() { BeginPhases(); }

// Nothing is awaited, so the three steps run in one go; a missing card or sound does not stop the
// others.
engine::Routine MedicalVisit::ShowTheUnwellCat() {
  Attempt("Close-up of the cat",
          [] { MoveCamera(GameController::instance->maincamera, kCloseUp, kCloseUpTurn, 1.0f); });
  Attempt("Showing how the cat feels", [&] { unwellCard->SetActive(true); });
  Attempt("The visit's voice line", [&] { SoundManager::instance->PlayVoiceline(visitVoiceLine); });
  co_return;
}
