/*
 * Runs the styling as two phases, each with its own tool: a spray bottle until enough bubbles have
 * burst, then a foam remover until Done. StepPhase reads the finger and works the tool whose flag
 * is set, SprayActive or removeractive. The phase routines set and clear these flags, and the two
 * are not set together. Each bubble hit goes through Count, which brings the spray phase to its
 * end; Delayer then sends the bottle off and BringRemover fetches the next tool.
 */
#include "game/activities/makeover/HairStyling2D.h"

#include "engine/animator.h"
#include "engine/colliders.h"
#include "engine/debug_log.h"
#include "engine/physics.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/SceneParts.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/core/VibrationManager.h"
#include "kits/touch/finger_updater.h"
#include "kits/touch/manual_translator.h"
#include "kits/tween/transform_tweens.h"

engine::Ref<HairStyling2D> HairStyling2D::instance;

namespace {

using engine::Vec3;
using scene_parts::FirstChild;
using scene_parts::Needed;

// Sway writes out the same y and z in its own targets, so a change to this view has to be made
// there too.
const Vec3 kChairView{-1.4f, 28.79f, 17.2f};
const Vec3 kChairViewTurn{12.517f, 2.791f, 1.283f};
const Vec3 kBottleRest{-8.04f, -0.04014f, -12.86f};
const Vec3 kRemoverRest{-8.19f, 1.32f, -14.36f};
constexpr float kBottleOut = 5.5f;
constexpr float kSprayReach = 100.0f;
constexpr double kDoneAfter = 5.0;

UIManager& Ui() { return *UIManager::instance; }
SoundManager& Sound() { return *SoundManager::instance; }
engine::Transform& Camera() { return GameController::instance->maincamera->transform; }

}  // namespace

// Adds Done to the messages of the base component, so the template's button can call it by name.
// The table is built once, on first use.
const engine::MessageTable& HairStyling2D::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {engine::Message("Done", &HairStyling2D::Done)});
  return table;
}

void HairStyling2D::Wake() {
  if (!engine::ClaimSingleton(instance, *this)) return;
  endAdBreak = false;
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

std::vector<Phase> HairStyling2D::PhaseTable() {
  using namespace hair_styling_phases;
  // The spray phase ends on the 18th Count, without a button. The remover's phase ends on
  // DoneButton, which is read through the lambda when needed.
  return {
      {kSpray, "Spray the bubbles on the hair", Gesture::Rub, PhaseStep(this, &HairStyling2D::Opening), {},
       PhaseEnd::Counter(kBubblesToPop), PhaseStep(this, &HairStyling2D::Delayer)},
      {kRemove, "Rub the foam out of the hair", Gesture::Rub, PhaseStep(this, &HairStyling2D::BringRemover), {},
       PhaseEnd::Done([this] { return DoneButton; }, kDoneAfter), PhaseStep(this, &HairStyling2D::FinishCleaning)},
  };
}

void HairStyling2D::Start() { BeginPhases(); }

engine::Routine HairStyling2D::Opening() {
  Attempt("The salon chair", [] { GameController::instance->CuttingChair->SetActive(true); });
  // The brushed locks' boxes would catch the spray before the bubbles do.
  Attempt("The hair's colliders", [] {
    // Parts without a box collider are passed over; only the boxes are switched off, so the locks
    // stay visible.
    for (const auto& part : GameController::instance->ActiveHairs->Children())
      if (auto* box = part->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  });
  Attempt("The chair camera", [] {
    tween::MoveLocal(Camera(), kChairView, 2.0f);
    tween::TurnLocal(Camera(), kChairViewTurn, 2.0f);
  });
  Attempt("The spray bottle", [&] { spraybottle->SetActive(true); });
  SprayActive = true;
  Attempt("The spraying hint", [] { Ui().InfinityIndication->SetActive(true); });
  co_return;
}

void HairStyling2D::StepPhase() {
  const SceneTouch touch = finger_.Read(GetWorld().Input());
  // Every touch sprays, while the bottle is there to spray from.
  if (touch.began)
    Attempt("The spray", [&] {
      if (BubbleParticles->Object().ActiveInHierarchy()) BubbleParticles->Play();
    });
  if (touch.held && SprayActive)
    Attempt("Spraying", [&] {
      Sway(touch.movedX);
      Spray();
      // Also on the frame of the last bubble, after the bottle was let go: its translator
      // is off by then, so the bottle leaves all the same.
      Needed<touch::FingerUpdater>(spraybottle, "finger updater").SetEnabled(true);
    });
  if (touch.held && removeractive)
    Attempt("Rubbing", [&] {
      Sway(touch.movedX);
      PopParticles->Play();
      Needed<touch::FingerUpdater>(MainRemover, "finger updater").SetEnabled(true);
    });
  if (touch.ended) Attempt("Lifting the tool", [&] { TouchEnded(); });
}

void HairStyling2D::Sway(float movedX) {
  // A finger held still leaves the last glide running to its end.
  if (movedX == 0.0f) return;
  // Re-aimed with every move of the drag: only the newest aim counts.
  if (sway_) sway_->Kill();
  // Only the sign of the movement counts, not its size. From the chair view's x of -1.4, a drag of
  // -3 glides to -1 and a drag of 3 glides to -2, each over one second.
  sway_ = &tween::MoveLocal(Camera(), {movedX < 0.0f ? -1.0f : -2.0f, 28.79f, 17.2f}, 1.0f);
}

void HairStyling2D::Spray() {
  const engine::Transform& nozzle = RayObject->transform;
  // One ray is cast per held step, and only what it meets first counts: anything without the
  // Bubble tag in front of a bubble shields it.
  const auto hit =
      GetWorld().Module<engine::Physics>().Raycast(engine::Ray{nozzle.Position(), nozzle.Forward()}, kSprayReach);
  if (!hit || hit->collider->Object().Tag() != "Bubble") return;
  engine::SceneObject& bubble = hit->collider->Object();
  Attempt("The pop's feedback", [] {
    Sound().PlayMusicInDrag(Sound().Eyespray);
    VibrationManager::instance->Vibrate();
  });
  Attempt("The pop", [&] {
    // The burst must be the bubble's first child, and its own children are the pieces that shrink
    // away.
    engine::SceneObject& burst = FirstChild(&bubble);
    burst.SetActive(true);
    Needed<engine::Animator>(&FirstChild(spraybottle), "animator").Play("soapBottle", 0.0f);
    for (const auto& piece : burst.Children()) tween::Scale(piece->transform, 0.001f, 0.7f);
  });
  // Off before the count, so a bubble scores once however long the spray stays on it, and the next
  // ray can reach what lies behind. It is outside the Attempt above, so a pop whose effects fail
  // still counts. The automatic player also takes an enabled box to mean a bubble still to pop.
  hit->collider->SetEnabled(false);
  // SprayCount is this class's own tally; Count is what moves the phase towards its end.
  ++SprayCount;
  Count();
}

void HairStyling2D::TouchEnded() {
  // Between the two tools both flags are off, so lifting the finger then does nothing and the
  // leaving bottle is not pulled back to its rest.
  if (SprayActive) {
    Needed<touch::FingerUpdater>(spraybottle, "finger updater").SetEnabled(false);
    tween::MoveLocal(spraybottle->transform, kBottleRest, 1.0f);
    BubbleParticles->Stop();
  } else if (removeractive) {
    PopParticles->Stop();
    Needed<touch::FingerUpdater>(MainRemover, "finger updater").SetEnabled(false);
    tween::MoveLocal(MainRemover->transform, kRemoverRest, 1.0f);
  }
}

// The 18th bubble: the bottle is let go and leaves, even with the finger still down.
engine::Routine HairStyling2D::Delayer() {
  Attempt("Hiding the spraying hint", [] { Ui().InfinityIndication->SetActive(false); });
  // Cleared before the wait, so later steps neither spray nor move the bottle.
  SprayActive = false;
  Attempt("Sending the bottle away", [&] {
    Needed<touch::FingerUpdater>(spraybottle, "finger updater").SetEnabled(false);
    // Switching off the finger updater is not enough, because StepPhase may enable it once more in
    // the step of the last bubble. With the translator off the bottle no longer follows the
    // finger.
    Needed<touch::ManualTranslator>(spraybottle, "manual translator").SetEnabled(false);
    BubbleParticles->Stop();
    tween::MoveLocal(spraybottle->transform, tween::Axis::X, kBottleOut, 3.0f);
  });
  // Matches the three-second glide, so the bottle is hidden only when it has arrived.
  co_await engine::Seconds(3.0);
  Attempt("Putting the bottle away", [&] { spraybottle->SetActive(false); });
}

engine::Routine HairStyling2D::BringRemover() {
  Attempt("Bringing the remover", [&] {
    MainRemover->SetActive(true);
    // Two fields differ by one capital letter: MainRemover is switched on, while the transform
    // moved here is that of Mainremover.
    tween::MoveLocal(Mainremover->transform, kRemoverRest, 2.0f);
  });
  co_await engine::Seconds(2.0);
  // Set only after the two-second glide. Set earlier, a touch could take hold of the remover on
  // its way in, and a lift would start a second move to the same rest.
  removeractive = true;
  Attempt("The rubbing hint", [] { Ui().InfinityIndication->SetActive(true); });
}

void HairStyling2D::Done() {
  // If the press is not accepted, the button stays as it is.
  if (!PressDone("Done")) return;
  Attempt("Hiding Done", [&] { DoneButton->SetActive(false); });
}

engine::Routine HairStyling2D::FinishCleaning() {
  // Cleared first, or a finger still down would start PopParticles again after the stop below.
  removeractive = false;
  Attempt("Hiding the rubbing hint", [] { Ui().InfinityIndication->SetActive(false); });
  Attempt("Stopping the remover", [&] { PopParticles->Stop(); });
  // Goes through the whole list, popped or not, with an Attempt for each bubble so that one
  // failure does not leave the rest showing.
  for (const ObjectRef& bubble : Bubbles) Attempt("Hiding a bubble", [&] { bubble->SetActive(false); });
  co_await engine::Seconds(3.0);
  Attempt("Putting the remover away", [&] { MainRemover->SetActive(false); });
}
