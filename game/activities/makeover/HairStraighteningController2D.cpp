/*
 * Runs the close-up brushing of the front hair as two phases: a tap that picks a brush, then a rub
 * that lasts until Done. The phase routines show, hand over and remove the brush, while StepPhase
 * reads the finger for the combing sound and for the brush's return to its rest. The two sides
 * meet in HairStraightening, which is set when the brush appears and cleared as Finish begins. The
 * first phase waits for a signal, so HairBrushSelection has to end it.
 */
#include "game/activities/makeover/HairStraighteningController2D.h"

#include "engine/debug_log.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/activities/makeover/FrontHairPlane.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/OwnAudio.h"
#include "game/core/SceneParts.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolManager.h"
#include "game/core/UIManager.h"
#include "kits/touch/local_position_constraint.h"
#include "kits/touch/selectable.h"
#include "kits/tween/transform_tweens.h"

engine::Ref<HairStraighteningController2D> HairStraighteningController2D::instance;

namespace {

using scene_parts::Needed;

// Where the brush rests below the fringe, and how far off the screen it goes at the end.
const engine::Vec3 kBrushRest{-2.5f, -5.9f, 5.000004f};
constexpr float kBrushOut = -12.0f;
constexpr double kDoneAfter = 5.0;

UIManager& Ui() { return *UIManager::instance; }
SoundManager& Sound() { return *SoundManager::instance; }

}  // namespace

void HairStraighteningController2D::Wake() {
  if (!engine::ClaimSingleton(instance, *this)) return;
  // The event and the ad break come as Done is pressed, before the brush leaves.
  endAdBreak = false;
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

std::vector<Phase> HairStraighteningController2D::PhaseTable() {
  using namespace hair_straightening_phases;
  // The Done button is fetched by a lambda when it is asked for, so building this table in Wake
  // does not touch UIManager::instance.
  return {
      {kPick, "Pick a hair brush", Gesture::Tap, PhaseStep(this, &HairStraighteningController2D::Opening), {},
       PhaseEnd::Signal(), {}},
      {kBrush, "Brush the fringe smooth", Gesture::Rub, PhaseStep(this, &HairStraighteningController2D::BringBrush),
       PhaseStep(this, &HairStraighteningController2D::TakeBrush),
       PhaseEnd::Done([] { return Ui().HairStraighteningDone; }, kDoneAfter),
       PhaseStep(this, &HairStraighteningController2D::Finish)},
  };
}

void HairStraighteningController2D::Start() { BeginPhases(); }

engine::Routine HairStraighteningController2D::Opening() {
  PlayOwnAudio(*this);
  Attempt("Clearing the last front hair", [&] { front_hair::ClearKeptHair(*this); });
  Attempt("The close-up camera", [] { front_hair::UseCloseUp(); });
  Attempt("Shaggy hair", [&] { front_hair::ShowRough(SpritePlane, NormalHair, RoughHairs); });
  Attempt("Hiding the salon hair", [] { front_hair::HideSalonHair(); });
  Attempt("Letting the hair be brushed", [&] { front_hair::SwitchPainting(SpritePlane, true); });
  Attempt("Showing the brushes", [] { Ui().hairBrushToolSelectionPanel_front->SetActive(true); });
  co_return;
}

void HairStraighteningController2D::HairBrushSelection(int index) {
  // A second tap on the panel, for example, is dropped here before it could change the brush's
  // model or signal the phase again.
  if (!Running(hair_straightening_phases::kPick)) {
    engine::DebugLog::Warning(Describe() + ": a brush was picked while none was asked for");
    return;
  }
  Attempt("Putting the brushes away", [] { Ui().hairBrushToolSelectionPanel_front->SetActive(false); });
  // The picked model goes on the first child of HairBrush, while HairBrush itself is what gets
  // selected and moved, so the order of its children matters.
  Attempt("The brush's model",
          [&] { ToolManager::instance->UpdateHairBrushTool(&scene_parts::FirstChild(HairBrush), index); });
  EndPhase(hair_straightening_phases::kPick);
}

engine::Routine HairStraighteningController2D::BringBrush() {
  Attempt("Showing the brush", [&] { HairBrush->SetActive(true); });
  // From here StepPhase reacts to strokes and lifts, half a second before TakeBrush selects the
  // brush.
  HairStraightening = true;
  co_return;
}

// Taken once, the brush follows every stroke until Done, whichever finger makes it.
engine::Routine HairStraighteningController2D::TakeBrush() {
  co_await engine::Seconds(0.5);
  Attempt("Taking the brush", [&] {
    // Selecting the brush and enabling its constraint are both undone in Finish; a step added here
    // needs its counterpart there.
    Needed<touch::Selectable>(HairBrush, "selectable").Select();
    Needed<touch::LocalPositionConstraint>(HairBrush, "local-position constraint").SetEnabled(true);
  });
}

void HairStraighteningController2D::StepPhase() {
  // The finger is read before the flag is checked, so finger_ is also read in steps where brushing
  // is off.
  const SceneTouch touch = finger_.Read(GetWorld().Input());
  if (!HairStraightening) return;
  if (touch.held)
    Attempt("Combing", [&] {
      // A finger that is held but still has moved 0 on both axes and asks for no combing sound.
      if (Ui().TouchInput->ActiveInHierarchy() && (touch.movedX != 0.0f || touch.movedY != 0.0f))
        Sound().PlayMusicInDrag(Sound().HairComb);
    });
  if (touch.ended)
    Attempt("Putting the brush back", [&] {
      tween::MoveLocal(HairBrush->transform, kBrushRest, 0.2f);
      Sound().StopPlaySingle();
    });
}

void HairStraighteningController2D::HairStraighteningDone() { PressDone("HairstraighteningDonePressed"); }

// Each step on its own: whatever is missing, the straight hair goes on and the level goes on.
engine::Routine HairStraighteningController2D::Finish() {
  front_hair::ReportCompleted();
  // Cleared before the wait below. Otherwise lifting the finger during those two seconds would
  // make StepPhase pull the brush back to kBrushRest while it is leaving.
  HairStraightening = false;
  Attempt("Letting go of the brush", [&] {
    Needed<touch::Selectable>(HairBrush, "selectable").Deselect();
    Needed<touch::LocalPositionConstraint>(HairBrush, "local-position constraint").SetEnabled(false);
  });
  Attempt("Hiding Done", [] { Ui().HairStraighteningDone->SetActive(false); });
  Attempt("No more brushing", [&] { front_hair::SwitchPainting(SpritePlane, false); });
  Attempt("Straight hair", [&] { front_hair::ShowFinished(SpritePlane, StraightHairs); });
  Attempt("Sending the brush away", [&] { tween::MoveLocal(HairBrush->transform, tween::Axis::X, kBrushOut, 2.0f); });
  // As long as the brush's glide above, so the hair is handed over once the brush is gone.
  co_await engine::Seconds(2.0);
  // Has to come after ShowFinished, so that the plane is kept with the straight hair on it.
  Attempt("Keeping the hair on the cat", [&] { front_hair::KeepOnCat(SpritePlane); });
}
