#include "engine/debug_log.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/services/analytics/AnalyticsEvents.h"
#include "game/services/analytics/AnalyticsManager.h"

void UIManager::StencilActivityCompleted() {
  // A phased activity whose last phase waits for this button ends through its own ending,
  // which reports, hides the button, asks for the ad break and ends it once.
  if (PhasedActivity* live = PhasedActivity::live.Get(); live && live->OffersDone(StencilActivityComplete.Get())) {
    live->PressDone("StencilActivityCompleted");
    return;
  }
  // Any other activity ends here, once: a second call would report it twice and ask for a
  // second ad break.
  if (!FirstForThisSpawn(completedSpawn_, "StencilActivityCompleted")) return;
  Attempt("The completion event", [] {
    const LevelManager& levels = *LevelManager::Instance;
    AnalyticsManager::TriggerFirebaseEvent(analytics_events::ActivityCompleted(levels.CurrentDay, levels.CurrentActivityNum));
  });
  Attempt("Hiding the complete button", [&] { StencilActivityComplete->SetActive(false); });
  Attempt("The ad break", [] { LevelManager::Instance->Adds(); });
  Attempt("Ending the activity", [] { GameController::instance->activityEnd(); });
}

void UIManager::HaidBraiActivityDone() {
  // The back hair, the braid and the nail cut wait for this button in their last phase,
  // and end through their own ending: the button hidden, the ad break, back to the salon.
  // A press the activity on screen does not ask for changes nothing.
  if (PhasedActivity* live = PhasedActivity::live.Get()) {
    if (!live->OffersDone(HairBraidColorDone.Get())) {
      engine::DebugLog::Warning("HaidBraiActivityDone: the activity on screen does not ask for it; ignored");
      return;
    }
    // Once per spawn: a second press must not ask for a second ad break.
    if (FirstForThisSpawn(braidDoneSpawn_, "HaidBraiActivityDone")) live->PressDone("HaidBraiActivityDone");
    return;
  }
  // An activity without phases ends here, once per spawn.
  if (!FirstForThisSpawn(braidDoneSpawn_, "HaidBraiActivityDone")) return;
  Attempt("Hiding the braid Done", [&] { HairBraidColorDone->SetActive(false); });
  Attempt("The ad break", [] { LevelManager::Instance->Adds(); });
  Attempt("Ending the activity", [] { GameController::instance->activityEnd2D(); });
}
