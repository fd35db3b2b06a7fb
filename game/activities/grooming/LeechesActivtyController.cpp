/*
 * Runs the leech close-up as two phases, plucking and then the complete button. Wake has to set
 * the phase table before Start dresses the cat, enters the activity camera and begins the phases.
 * CheckLeeches signals the end of plucking, and HandBack then leaves that camera.
 */
#include "game/activities/grooming/LeechesActivtyController.h"

#include "engine/singleton.h"
#include "game/activities/grooming/ActivityCamera.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"

engine::Ref<LeechesActivtyController> LeechesActivtyController::instance;

using namespace leech_phases;

void LeechesActivtyController::Wake() {
  if (!engine::ClaimSingleton(instance, *this)) return;
  LeechesToolsLink::live = this;
  endReportsCompletion = true;
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

std::vector<Phase> LeechesActivtyController::PhaseTable() {
  return {
      {kPluck, "Find a leech with the glass, then pluck it off", Gesture::Drag, {}, {}, PhaseEnd::Signal(),
       PhaseStep(this, &LeechesActivtyController::HandBack)},
      {kComplete, "", Gesture::Tap, {}, {}, PhaseEnd::Done([] { return UIManager::instance->StencilActivityComplete; }, 0.0),
       {}},
  };
}

void LeechesActivtyController::Start() {
  Attempt("The skin and fur tone", [&] {
    int tone = GameController::instance->skinToneIndex;
    // The close-up has its own pictures of the tones; from the sixth on it shows the second.
    if (tone >= 6) tone = 1;
    // at() throws for a tone without a picture, which skips the fur as well. Tone 7 has become 1
    // by here, while 5 is used as it is.
    cat->SetSprite(skinTone.at(static_cast<size_t>(tone)));
    catFur->SetSprite(furSkinTone.at(static_cast<size_t>(tone)));
  });
  activity_camera::Enter();
  BeginPhases();
}

void LeechesActivtyController::CheckLeeches() {
  // Counted afresh from the scene on each call, so a plucked leech must already have left
  // `leeches` by then.
  Attempt("Counting the leeches", [&] { leechesCount = leeches->ChildCount(); });
  if (leechesCount == 0) EndPhase(kPluck);
}

engine::Routine LeechesActivtyController::HandBack() {
  activity_camera::Leave();
  co_return;
}
