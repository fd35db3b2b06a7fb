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
  // A phased activity whose last phase waits for this button ends through its own ending,
  // which hides the button, asks for the ad break and ends it. Either way once per spawn: a second press must not ask for a second ad break.
  if (!FirstForThisSpawn(braidDoneSpawn_, "HaidBraiActivityDone")) return;
  if (PhasedActivity* live = PhasedActivity::live.Get(); live && live->OffersDone(HairBraidColorDone.Get())) {
    live->PressDone("HaidBraiActivityDone");
    return;
  }
  Attempt("Hiding the braid Done", [&] { HairBraidColorDone->SetActive(false); });
  Attempt("The ad break", [] { LevelManager::Instance->Adds(); });
  Attempt("Ending the activity", [] { GameController::instance->activityEnd2D(); });
}
