/*
 * Runs the front-hair cut as two phases. Opening prepares the hair plane and offers the cutters;
 * HairCutterSelection stores the choice and ends the first phase. SlideIn then brings in the
 * chosen cutter, ScissorDelayer hands it to the finger, and StepPhase turns touches into blades,
 * particles, sound and painting. Finish swaps in the straight hair and leaves the plane on the
 * cat. Most steps run in an Attempt of their own, so a missing part costs only that step.
 */
#include "game/activities/makeover/HairCutting2D.h"

#include <string>

#include "engine/debug_log.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/activities/makeover/FrontHairPlane.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/OwnAudio.h"
#include "game/core/SceneParts.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "kits/touch/finger_updater.h"
#include "kits/touch/local_position_constraint.h"
#include "kits/touch/manual_translator.h"
#include "kits/tween/transform_tweens.h"

engine::Ref<HairCutting2D> HairCutting2D::instance;

namespace {

using scene_parts::Needed;

// The cutter slides in over the fringe and, once Done is pressed, off the screen.
constexpr float kCutterIn = -3.607f;
constexpr float kCutterOut = -12.0f;
constexpr double kDoneAfter = 5.0;

UIManager& Ui() { return *UIManager::instance; }
SoundManager& Sound() { return *SoundManager::instance; }

}  // namespace

void HairCutting2D::Wake() {
  if (!engine::ClaimSingleton(instance, *this)) return;
  // The event and the ad break come as Done is pressed, before the cutter leaves.
  endAdBreak = false;
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

std::vector<Phase> HairCutting2D::PhaseTable() {
  using namespace hair_cutting_phases;
  // Pick ends by the signal that HairCutterSelection gives through EndPhase. Cut ends through the
  // Done button, which is offered after kDoneAfter seconds, and its last step is Finish.
  return {
      {kPick, "Pick a pair of scissors", Gesture::Tap, PhaseStep(this, &HairCutting2D::Opening), {}, PhaseEnd::Signal(),
       {}},
      {kCut, "Swipe left across the fringe to cut it", Gesture::Swipe, PhaseStep(this, &HairCutting2D::SlideIn),
       PhaseStep(this, &HairCutting2D::ScissorDelayer), PhaseEnd::Done([] { return Ui().CuttingDone; }, kDoneAfter),
       PhaseStep(this, &HairCutting2D::Finish)},
  };
}

void HairCutting2D::Start() { BeginPhases(); }

engine::Routine HairCutting2D::Opening() {
  PlayOwnAudio(*this);
  Attempt("The close-up camera", [] { front_hair::UseCloseUp(); });
  Attempt("Clearing the last front hair", [&] { front_hair::ClearKeptHair(*this); });
  Attempt("Shaggy hair", [&] { front_hair::ShowRough(SpritePlane, NormalHair, RoughHairs); });
  Attempt("Hiding the salon hair", [] { front_hair::HideSalonHair(); });
  // Painting is switched on only after the rough hair has been put on the plane; Finish switches
  // it off again.
  Attempt("Letting the hair be cut", [&] { front_hair::SwitchPainting(SpritePlane, true); });
  Attempt("Showing the cutters", [] { Ui().hairCutterSelectionPanel->SetActive(true); });
  co_return;
}

bool HairCutting2D::OffersCutter(int index) const {
  const int cutters = HairBrush ? HairBrush->ChildCount() : 0;
  const int sounds = static_cast<int>(scissorSounds.size());
  // The index must fit both lists: with four cutters and three sounds, index 3 is refused. SlideIn
  // and StepPhase later use the stored index on one list each.
  if (index >= 0 && index < cutters && index < sounds) return true;
  engine::DebugLog::Error(Describe() + ": there is no cutter " + std::to_string(index) + " (" + std::to_string(cutters) +
                          " cutters, " + std::to_string(sounds) + " scissorSounds); the cutters stay on offer");
  return false;
}

void HairCutting2D::HairCutterSelection(int index) {
  if (!OffersCutter(index)) return;
  // A second pick, or one that comes during the cut, must not change the index while the chosen
  // cutter is in use.
  if (!Running(hair_cutting_phases::kPick)) {
    engine::DebugLog::Warning(Describe() + ": a cutter was picked while none was asked for");
    return;
  }
  // Stored before the phase ends, because SlideIn reads it to find the cutter.
  scissorSelectedIndex = index;
  Attempt("Putting the cutters away", [] { Ui().hairCutterSelectionPanel->SetActive(false); });
  EndPhase(hair_cutting_phases::kPick);
}

engine::Routine HairCutting2D::SlideIn() {
  Attempt("The chosen cutter", [&] {
    HairBrush->SetActive(true);
    engine::SceneObject* cutter = HairBrush->Child(scissorSelectedIndex);
    if (!cutter) throw engine::MissingObject(HairBrush->Name() + " has no cutter " + std::to_string(scissorSelectedIndex));
    cutter->SetActive(true);
    // A cutter without blades of its own leaves the animator as it was.
    if (auto* blades = cutter->GetComponent<engine::Animator>()) Scissor = blades;
    tween::MoveLocal(HairBrush->transform, tween::Axis::X, kCutterIn, 2.0f);
  });
  // The blades stand still until StepPhase sees a finger come down.
  if (Scissor) Scissor->SetSpeed(0.0f);
  Attempt("The cutting hint", [] { Ui().HairCutFrontIndication->SetActive(true); });
  co_return;
}

void HairCutting2D::SetFollowing(bool on) {
  // Needed throws at the first missing component, so the ones after it keep their state.
  Needed<touch::FingerUpdater>(HairBrush, "finger updater").SetEnabled(on);
  Needed<touch::ManualTranslator>(HairBrush, "manual translator").SetEnabled(on);
  Needed<touch::LocalPositionConstraint>(HairBrush, "local-position constraint").SetEnabled(on);
}

// The cutter is not to be dragged while it slides in.
engine::Routine HairCutting2D::ScissorDelayer() {
  // As long as the slide started in SlideIn, which also takes 2 seconds.
  co_await engine::Seconds(2.0);
  Attempt("Taking the cutter", [&] { SetFollowing(true); });
}

void HairCutting2D::StepPhase() {
  // The finger is read on every step, even when the line below leaves at once.
  const SceneTouch touch = finger_.Read(GetWorld().Input());
  if (isCuttingDone || PhaseName() != hair_cutting_phases::kCut) return;
  if (touch.ended)
    Attempt("Lifting the cutter", [&] {
      if (Scissor) Scissor->SetSpeed(0.0f);
      Hairparticles->Stop();
      Sound().StopPlaySingle();
      painter->SetActive(false);
    });
  if (touch.held)
    Attempt("Cutting", [&] {
      // Only the held finger depends on TouchInput being active; lifting and putting down are
      // handled either way.
      if (!Ui().TouchInput->ActiveInHierarchy()) return;
      // Movement to the left plays the particles and the sound of the chosen cutter. A finger that
      // rests or moves right has movedX at 0 or above and pauses both, while the painter stays on.
      if (touch.movedX < 0.0f) {
        Hairparticles->Play();
        Sound().PlaySingle(scissorSounds.at(static_cast<size_t>(scissorSelectedIndex)));
      } else {
        Hairparticles->Stop();
        Sound().StopPlaySingle();
      }
    });
  if (touch.began)
    Attempt("Snipping", [&] {
      if (Scissor) Scissor->SetSpeed(1.0f);
      painter->SetActive(true);
    });
}

void HairCutting2D::HairCuttingDone() { PressDone("CuttingDonePressed"); }

// Each step on its own: whatever is missing, the straight hair goes on and the level goes on.
engine::Routine HairCutting2D::Finish() {
  front_hair::ReportCompleted();
  // Makes StepPhase ignore touches from here on, including during the wait at the end, so the
  // blades and the painter are not started again.
  isCuttingDone = true;
  Attempt("Letting go of the cutter", [&] { SetFollowing(false); });
  Attempt("Hiding the cutting hint", [] {
    Ui().HairCutFrontIndication->SetActive(false);
    Ui().CuttingDone->SetActive(false);
  });
  Attempt("Stopping the cut", [&] {
    if (Scissor) Scissor->SetSpeed(0.0f);
    Hairparticles->Stop();
    painter->SetActive(false);
  });
  // Brushes are kept off the plane before its textures change and it moves to the cat.
  Attempt("No more cutting", [&] { front_hair::SwitchPainting(SpritePlane, false); });
  Attempt("Straight hair", [&] { front_hair::ShowFinished(SpritePlane, StraightHairs); });
  Attempt("Keeping the hair on the cat", [&] { front_hair::KeepOnCat(SpritePlane); });
  Attempt("Sending the cutter away", [&] { tween::MoveLocal(HairBrush->transform, tween::Axis::X, kCutterOut, 2.0f); });
  // Gives the cutter the 2 seconds its slide off the screen takes before the phase ends.
  co_await engine::RealSeconds(2.0);
  // KeepOnCat shows the holder as its last step, which is skipped if something before it fails;
  // here it is shown in either case.
  Attempt("Showing the kept hair", [] { GameController::instance->FrontHairSprite->SetActive(true); });
}
