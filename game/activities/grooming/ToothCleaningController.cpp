/*
 * Runs the tooth cleaning as a table of phases, whose steps bring each tool in and send it away.
 * The trigger counters on the tools report through methods such as ToothCleanerOut and
 * ToothPasteDone, which call EndPhase for the phase they finish. A tool is made draggable only
 * after its way in has been waited for, and loses that again as it leaves.
 */
#include "game/activities/grooming/ToothCleaningController.h"

#include "engine/colliders.h"
#include "engine/debug_log.h"
#include "engine/singleton.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "game/activities/grooming/ActivityCamera.h"
#include "game/activities/grooming/CloseUpTweens.h"
#include "game/activities/grooming/PluckerCollisionControllerPaw.h"
#include "game/activities/grooming/ShowerMovementController.h"
#include "game/core/Attempt.h"
#include "game/core/SceneParts.h"
#include "game/core/UIManager.h"
#include "kits/tween/colour_tweens.h"
#include "kits/tween/transform_tweens.h"

engine::Ref<ToothCleaningController> ToothCleaningController::instance;

namespace {

using engine::Vec3;
using close_up_tweens::SetDraggable;
using close_up_tweens::SlideAway;
using close_up_tweens::SlideX;
using scene_parts::Needed;
using namespace tooth_phases;

UIManager& Ui() { return *UIManager::instance; }

void ShowSwipeHint(bool shown) {
  Attempt("The rub hint", [&] { Ui().InfinityIndication->SetActive(shown); });
}

}  // namespace

void ToothCleaningController::Wake() {
  // When the claim fails, `live` and the phase table stay unset, so a second controller does not
  // take the counters' reports.
  if (!engine::ClaimSingleton(instance, *this)) return;
  ToothCleaningLink::live = this;
  // The complete button reports the activity and asks for the level's ad break.
  endReportsCompletion = true;
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

std::vector<Phase> ToothCleaningController::PhaseTable() {
  using Self = ToothCleaningController;
  // The phases ending on Signal wait for EndPhase with their name; kComplete watches UIManager's
  // flag instead. kPlace has no opening step because TeethTrayIn has already started its tray
  // before ending kPull.
  return {
      {kScrape, "Scrape the brown tartar off the teeth", Gesture::Rub, PhaseStep(this, &Self::ToothCleanerIn), {},
       PhaseEnd::Signal(), PhaseStep(this, &Self::SendScraperAway)},
      {kBrush, "Brush every tooth with paste", Gesture::Rub, PhaseStep(this, &Self::ToothPasteIn), {},
       PhaseEnd::Signal(), PhaseStep(this, &Self::SendBrushAway)},
      {kRinse, "Rinse the foam away with the shower", Gesture::Rub, PhaseStep(this, &Self::ShowerIn), {},
       PhaseEnd::Signal(), PhaseStep(this, &Self::SendShowerAway)},
      {kPull, "Pull the bad teeth and drop them on the tray", Gesture::Drag, PhaseStep(this, &Self::PluckerIn), {},
       PhaseEnd::Signal(), {}},
      {kPlace, "Put each new tooth in its own place", Gesture::Drag, {}, {}, PhaseEnd::Signal(),
       PhaseStep(this, &Self::FinishTeeth)},
      {kComplete, "", Gesture::Tap, {}, {}, PhaseEnd::Done([] { return UIManager::instance->StencilActivityComplete; }, 0.0),
       {}},
  };
}

void ToothCleaningController::Start() {
  // The circles stay hidden until PluckerIn shows them.
  for (const ObjectRef& circle : teethCircles)
    Attempt("Hiding a circle", [&] { circle->SetActive(false); });
  activity_camera::Enter();
  BeginPhases();
}

engine::Routine ToothCleaningController::ToothCleanerIn() {
  Attempt("The scraper", [&] { toothCleaner->SetActive(true); });
  // Awaited, so that the finger and the slide do not both move the scraper; the hint and the
  // dragging follow two seconds later.
  co_await SlideX(toothCleaner, -4.0f, 2.0f, tween::Ease::OutBack);
  ShowSwipeHint(true);
  SetDraggable<PluckerCollisionControllerPaw>(toothCleaner, true);
}

// Called when the last blob is knocked off. The scraper itself leaves in SendScraperAway, the
// closing step of the phase.
void ToothCleaningController::ToothCleanerOut() { EndPhase(kScrape); }

engine::Routine ToothCleaningController::SendScraperAway() {
  ShowSwipeHint(false);
  SetDraggable<PluckerCollisionControllerPaw>(toothCleaner, false);
  // Not awaited: this routine finishes while the scraper is still moving, and ToothPasteIn
  // switches it off later.
  SlideAway(toothCleaner, -50.0f, 2.0f, tween::Ease::Linear);
  co_return;
}

engine::Routine ToothCleaningController::ToothPasteIn() {
  Attempt("The tooth brush", [&] { toothBrush->SetActive(true); });
  co_await SlideX(toothBrush, 6.0f, 2.0f, tween::Ease::OutBack);
  // The brush's slide took two seconds, as long as the scraper's way out, so the scraper is not
  // switched off in plain view.
  Attempt("The scraper put away", [&] { toothCleaner->SetActive(false); });
  ShowSwipeHint(true);
  SetDraggable<PluckerCollisionControllerPaw>(toothBrush, true);
}

void ToothCleaningController::ToothPasteDone() { EndPhase(kBrush); }

engine::Routine ToothCleaningController::SendBrushAway() {
  Attempt("The scraper put away", [&] { toothCleaner->SetActive(false); });
  SetDraggable<PluckerCollisionControllerPaw>(toothBrush, false);
  SlideAway(toothBrush, 20.0f, 2.0f, tween::Ease::Linear);
  // Only the first child of each dirty tooth is destroyed; the tooth itself stays. The count is
  // checked first because a tooth may have no children.
  Attempt("The clean teeth", [&] {
    dirt->SetActive(false);
    for (const ObjectRef& tooth : dirtyTeeth)
      if (tooth && tooth->ChildCount() > 0) GetWorld().Destroy(*tooth->Child(0));
  });
  co_return;
}

engine::Routine ToothCleaningController::ShowerIn() {
  Attempt("The shower", [&] { shower->SetActive(true); });
  co_await SlideX(shower, -4.0f, 2.0f, tween::Ease::OutBack, 2.0f);
  ShowSwipeHint(true);
  SetDraggable<ShowerMovementController>(shower, true);
}

void ToothCleaningController::ToothCleaningDone() { EndPhase(kRinse); }

engine::Routine ToothCleaningController::SendShowerAway() {
  // Runs for three seconds on its own, so the water is still fading for a second after the
  // shower's two-second slide.
  Attempt("The water drains", [&] { tween::Fade(Needed<engine::SpriteRenderer>(water, "sprite"), 0.0f, 3.0f); });
  ShowSwipeHint(false);
  SetDraggable<ShowerMovementController>(shower, false);
  // Awaited, unlike the other tools' exits, because the shower is switched off right after it.
  co_await SlideX(shower, -50.0f, 2.0f, tween::Ease::OutBack);
  Attempt("The shower put away", [&] { shower->SetActive(false); });
}

engine::Routine ToothCleaningController::PluckerIn() {
  TrayIn();
  for (const ObjectRef& circle : teethCircles)
    Attempt("Showing a circle", [&] { circle->SetActive(true); });
  Attempt("The plucker", [&] {
    plucker->SetActive(true);
    tween::MoveLocal(plucker->transform, Vec3(-8.0f, 14.8f, 0.0f), 2.0f);
  });
  // Matches the two seconds of the plucker's move above, which is not awaited itself; change both
  // together. The tray needs three seconds, so it is still sliding when the plucker can first be
  // dragged.
  co_await engine::Seconds(2.0);
  SetDraggable<PluckerCollisionControllerPaw>(plucker, true);
}

void ToothCleaningController::TrayIn() {
  engine::DebugLog::Info(" Trasy  in functioon called ");
  Attempt("The tray", [&] {
    tray->SetActive(true);
    tween::MoveLocal(tray->transform, tween::Axis::X, 0.0f, 3.0f).Curve(tween::Ease::OutBack);
  });
}

void ToothCleaningController::TrayOut() { SlideAway(tray, 50.0f, 3.0f, tween::Ease::Linear); }

void ToothCleaningController::TeethTrayIn() {
  engine::DebugLog::Info("Teeth tray in function called ");
  Attempt("The tray of new teeth", [&] {
    trayWithTeeth->SetActive(true);
    tween::MoveLocal(trayWithTeeth->transform, tween::Axis::X, 0.0f, 3.0f).Curve(tween::Ease::OutBack);
  });
  for (const ObjectRef& circle : teethCircles)
    Attempt("Showing a circle", [&] {
      engine::DebugLog::Info(circle->Name());
      circle->SetActive(true);
    });
  // Called by the plucker's trigger once the fourth old tooth is on the first tray. The new tray
  // is already on its way when the phase changes.
  EndPhase(kPull);
}

void ToothCleaningController::ActivityEnd() { EndPhase(kPlace); }

engine::Routine ToothCleaningController::FinishTeeth() {
  TeethTrayOut();
  PluckerOut();
  // The tray needs three seconds to leave and the plucker two, both at the same time, so five
  // seconds leave two to spare before the camera goes back to the salon.
  co_await engine::Seconds(5.0);
  activity_camera::Leave();
}

void ToothCleaningController::TeethTrayOut() {
  Attempt("The swipe hint", [&] { Ui().SwipeUpIndication->SetActive(false); });
  SlideAway(trayWithTeeth, 50.0f, 3.0f, tween::Ease::Linear);
}

void ToothCleaningController::PluckerOut() {
  SetDraggable<PluckerCollisionControllerPaw>(plucker, false);
  Attempt("Sending the plucker away", [&] {
    // The callback runs two seconds later, so it holds its own Ref and tests it rather than
    // reaching through a controller that may be gone by then.
    engine::Ref<engine::SceneObject> leaving = plucker;
    tween::MoveLocal(plucker->transform, Vec3(-50.0f, 14.8f, 0.0f), 2.0f).WhenComplete([leaving] {
      if (leaving) leaving->SetActive(false);
    });
  });
}
