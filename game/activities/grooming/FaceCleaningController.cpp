/*
 * Runs the face wash as two phases of PhasedActivity. EnterSpray puts on the dirty texture and
 * brings the bottle; each spot that reaches OnTriggerEvent adds to the phase's counter, and the
 * fifteenth leads to Delayer, which restores the clean texture and swaps the tools. Pops then come
 * in through OnBubblePopped until Done is offered, and pressing it ends the second phase and leads
 * to FinishCleaning. The flags _sprayActive and removeractive decide which tool the touches read
 * in StepPhase will drive.
 */
#include "game/activities/grooming/FaceCleaningController.h"

#include <string>

#include "engine/animator.h"
#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/ui_image.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/SceneParts.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/core/VibrationManager.h"
#include "game/services/analytics/AnalyticsEvents.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "kits/touch/local_position_constraint.h"
#include "kits/touch/selectable.h"
#include "kits/tween/transform_tweens.h"
#include "kits/tween/tween_runner.h"

engine::Ref<FaceCleaningController> FaceCleaningController::instance;

namespace {

using engine::Vec3;
using scene_parts::Needed;

// The close-up of the face, in the salon camera's parent's units.
const Vec3 kFacePose{-0.03f, 26.14f, 66.31f};
const Vec3 kFaceTurn{7.223f, -180.0f, 0.0f};
// Fifteen spots add 15 x 0.035 = 0.525 to whatever the bar showed when the spray began.
constexpr float kFillPerSpot = 0.035f;

SoundManager& Sound() { return *SoundManager::instance; }
UIManager& Ui() { return *UIManager::instance; }

// The display face's own copy of its first material: the dirt must never reach the skin
// material that the stencil faces share.
std::shared_ptr<engine::Material> DisplayFaceMaterial() {
  const auto& face = GameController::instance->FACE2;
  return Needed<engine::SkinnedMeshRenderer>(face, "skinned renderer").MaterialInstance(0);
}

// A tool without the constraint is left as it is, so callers need not know which tools carry one.
void SetConstraint(const engine::Ref<engine::SceneObject>& tool, bool on) {
  if (auto* box = tool->GetComponent<touch::LocalPositionConstraint>()) box->SetEnabled(on);
}

}  // namespace

// Ties the quoted names to the methods, on top of the component's own messages. Senders use the
// text, so it has to stay when a method is renamed.
const engine::MessageTable& FaceCleaningController::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("FaceWashingDone", &FaceCleaningController::FaceWashingDone),
      engine::Message("SetPetInitialState", &FaceCleaningController::SetPetInitialState),
      engine::Message("Done", &FaceCleaningController::Done),
  });
  return table;
}

void FaceCleaningController::Wake() {
  if (!engine::ClaimSingleton(instance, *this)) return;
  // Zero means sound on. This copy is read once and governs the shower sound, so a later change of
  // the setting does not reach it.
  _checkSoundPref = GetWorld().Settings().GetInt("Sound") == 0;
  // The wash ends on its own Done: it reports itself and asks for the ad break there.
  endJingle = false;
  endAdBreak = false;
  SetPhases(PhaseTable(), kEnding);
}

std::vector<Phase> FaceCleaningController::PhaseTable() {
  using namespace face_wash_phases;
  // Wraps a member routine as a callable for the phase table. It captures `this`, so the table
  // must not outlive the controller.
  auto step = [this](engine::Routine (FaceCleaningController::*routine)()) {
    return [this, routine] { return (this->*routine)(); };
  };
  // Spray ends by its count of fifteen; Pop has no count and waits for EndPhase, which
  // FaceWashingDone and Done call.
  return {
      {kSpray, "Spray the foam over the dirty face", Gesture::Rub, step(&FaceCleaningController::EnterSpray), {},
       PhaseEnd::Counter(kSpotsToSpray), step(&FaceCleaningController::Delayer)},
      {kPop, "Rinse the bubbles away", Gesture::Rub, {}, {}, PhaseEnd::Signal(),
       step(&FaceCleaningController::FinishCleaning)},
  };
}

void FaceCleaningController::Start() { BeginPhases(); }

// Shows the dirt ahead of the wash; EnterSpray puts on the same texture again, so the wash does
// not depend on this having run.
void FaceCleaningController::SetPetInitialState() {
  Attempt("Dirtying the face", [&] { DisplayFaceMaterial()->SetMainTexture(DirtyFace); });
}

engine::Routine FaceCleaningController::EnterSpray() {
  audioSource = GetComponent<engine::AudioSource>();
  if (audioSource && GetWorld().Settings().GetInt("Sound") == 0) audioSource->Play();
  Attempt("The dirty face", [&] {
    // Read from the shared skin material, because the display face may already wear the dirt from
    // SetPetInitialState. Delayer puts this texture back.
    CleanFace = GameController::instance->faceMaterialSkin->MainTexture();
    DisplayFaceMaterial()->SetMainTexture(DirtyFace);
  });
  // Each concern has its own guard, so a missing animator or camera does not keep the bottle from
  // coming.
  Attempt("Eyes closed and the camera on the face", [&] {
    GameController& game = *GameController::instance;
    game.MAINANIM->Play("EyeClose");
    tween::MoveLocal(game.maincamera->transform, kFacePose, 2.0f);
    tween::TurnLocal(game.maincamera->transform, kFaceTurn, 2.0f);
  });
  Attempt("The spray bottle", [&] {
    spraybottle->SetActive(true);
    _sprayActive = true;
    Ui().InfinityIndication->SetActive(true);
    Ui().ProgressBar->SetActive(true);
    FillbarAmount = Ui().ProgressFill->FillAmount();
    Sound().PlayVoiceline(Sound().faceCleaning);
  });
  // Repeated outside the guard: if the bottle's step broke off early, touches still drive the
  // spray.
  _sprayActive = true;
  // Nothing is waited for, but the phase table takes routines, and this statement makes the
  // function one.
  co_return;
}

// Press comes before release, so a frame that holds both starts the tool and then stops it,
// leaving no effect running.
void FaceCleaningController::StepPhase() {
  const engine::InputState& input = GetWorld().Input();
  // One guard for the whole step: a missing part ends this frame's work, not the wash.
  Attempt("Face wash touch", [&] {
    if (input.PointerDown()) TouchBegan();
    if (input.PointerHeld() && _sprayActive) TouchHeld(input);
    if (input.PointerUp()) TouchEnded();
  });
}

void FaceCleaningController::TouchBegan() {
  if (_sprayActive) {
    sprayCollider->SetActive(true);
    BubbleParticles->Play();
  }
  if (removeractive) {
    PopParticles->Play();
    if (_checkSoundPref) ShowerSound->Play();
    bubbleRemoverCollider->SetActive(true);
    // A tween still running on the remover would pull it against the finger, so it ends before the
    // tool is selected.
    tween::KillTweensOf(*MainRemover);
    Needed<touch::Selectable>(MainRemover, "selectable").Select();
    SetConstraint(MainRemover, true);
  }
  Ui().InfinityIndication->SetActive(false);
}

void FaceCleaningController::AimCamera(float seconds) {
  // Aimed again on every frame the finger moves: only the newest aim matters.
  if (cameraAim_) cameraAim_->Kill();
  cameraAim_ = &tween::MoveLocal(GameController::instance->maincamera->transform, kFacePose, seconds);
}

// Reached only while the spray is in use. A finger that moves straight up or down leaves the
// camera's aim alone.
void FaceCleaningController::TouchHeld(const engine::InputState& input) {
  if (input.Axis("Mouse X") != 0.0f) AimCamera(2.0f);
  Needed<touch::Selectable>(spraybottle, "selectable").Select();
}

// The spray is asked first. While Delayer changes the tools both flags are off, and the early
// return leaves the playing sound alone.
void FaceCleaningController::TouchEnded() {
  if (_sprayActive) {
    Needed<touch::Selectable>(spraybottle, "selectable").Deselect();
    tween::MoveLocal(spraybottle->transform, bottleRest, 0.3f);
    sprayCollider->SetActive(false);
    BubbleParticles->Stop();
  } else if (removeractive) {
    bubbleRemoverCollider->SetActive(false);
    ShowerSound->Stop();
    PopParticles->Stop();
    Needed<touch::Selectable>(MainRemover, "selectable").Deselect();
    tween::MoveLocal(Mainremover->transform, removerRest, 0.4f);
    AimCamera(1.0f);
  } else {
    return;
  }
  Sound().StopPlaySingle();
}

void FaceCleaningController::OnTriggerEvent(engine::Collider& hit) {
  if (!hit.Object().CompareTag("Bubble") || !Running(face_wash_phases::kSpray)) return;
  Attempt("Spray feedback", [] {
    Sound().PlayMusicInDrag(Sound().Eyespray);
    VibrationManager::instance->Vibrate();
  });
  Attempt("Spray foam", [&] {
    engine::SceneObject& foam = scene_parts::FirstChild(&hit.Object());
    foam.SetActive(true);
    Needed<engine::Animator>(&scene_parts::FirstChild(spraybottle), "animator").Play("soapBottle", 0.0f);
    // Every puff gets a tween of its own, so room is reserved before the loop starts them.
    tween::Tweens(GetWorld()).Reserve(500 + 50);
    for (const auto& puff : foam.Children()) tween::Scale(puff->transform, 0.002f, 0.7f);
  });
  // Stands outside the guards: a missing sound or puff neither loses the spot nor lets it count
  // twice.
  hit.SetEnabled(false);
  ++_sprayCount;
  FillbarAmount += kFillPerSpot;
  Attempt("Progress bar", [&] { Ui().ProgressFill->SetFillAmount(FillbarAmount); });
  // Comes last, because the fifteenth call meets the phase's counter; the bar and _sprayCount are
  // up to date by then.
  Count();
}

// The change of tools takes 1.5 seconds, 1 for the bottle to leave and 0.5 for the remover to
// come. Both flags are off meanwhile, so touches drive neither tool.
engine::Routine FaceCleaningController::Delayer() {
  _sprayActive = false;
  Attempt("Sending the bottle away", [&] {
    // From the fifteenth spot on the spray reaches nothing, so no later contact counts.
    sprayCollider->SetActive(false);
    Ui().InfinityIndication->SetActive(false);
    Ui().ProgressBar->SetActive(false);
    Needed<touch::Selectable>(spraybottle, "selectable").Deselect();
    // Off before the slide below, which takes the bottle out to X 5.5, so the constraint cannot
    // hold it back.
    SetConstraint(spraybottle, false);
    BubbleParticles->Stop();
    tween::MoveLocal(spraybottle->transform, tween::Axis::X, 5.5f, 1.0f);
  });
  Attempt("Bubbles ready to pop", [&] {
    // The foam has turned into bubbles: they show from now on.
    Object().FindChild("ToolStage/Bubbles")->SetActive(true);
    // Picked by tag across the world, not from the Bubbles list, so a bubble needs the tag to be
    // poppable.
    for (engine::BoxCollider* box : GetWorld().FindAll<engine::BoxCollider>())
      if (box->Object().CompareTag("Pop")) box->SetEnabled(true);
  });
  Attempt("The clean face", [&] { DisplayFaceMaterial()->SetMainTexture(CleanFace); });
  co_await engine::Seconds(1.0);
  Attempt("Bringing the remover", [&] {
    spraybottle->SetActive(false);
    MainRemover->SetActive(true);
    tween::MoveLocal(Mainremover->transform, removerRest, 1.0f);
  });
  co_await engine::Seconds(0.5);
  // Set only after both waits: from here on touches work the remover and OnBubblePopped accepts
  // pops.
  removeractive = true;
  Attempt("Starting the rinse", [&] {
    PopParticles->Play();
    Ui().InfinityIndication->SetActive(true);
  });
}

void FaceCleaningController::OnBubblePopped(engine::Collider& bubble) {
  if (!removeractive) return;
  Attempt("Pop feedback", [] {
    Sound().PlaySingle(Sound().EyeBubbles);
    VibrationManager::instance->Vibrate();
  });
  // The collider goes off at once so the bubble cannot be popped again while it shrinks; the
  // object itself stays until FinishCleaning hides it.
  bubble.SetEnabled(false);
  tween::Scale(bubble.Object().transform, 0.0f, 0.5f);
  ++popCounter;
  // Done comes once, at the first pop that leaves at most 150 bubbles: a wash with 150
  // bubbles or fewer offers it at its first pop instead of never.
  const int left = static_cast<int>(Bubbles.size()) - popCounter;
  const int leftBefore = left + 1;
  // With 400 bubbles, pop 250 leaves 150 with 151 before it, so Done shows; pop 251 has 150 before
  // it and does nothing. With 100 bubbles the first pop leaves 99 and popCounter == 1 shows it.
  if (left <= kBubblesLeftAtDone && (leftBefore > kBubblesLeftAtDone || popCounter == 1))
    Attempt("Offering Done", [] { Ui().FaceCleaningDone->SetActive(true); });
}

// The phase is checked before _callOnlyOneTime is set, so a press that comes too early is not used
// up and a later one still works.
void FaceCleaningController::FaceWashingDone() {
  if (_callOnlyOneTime) return;
  if (!Running(face_wash_phases::kPop)) {
    engine::DebugLog::Warning("FaceWashingDone: the bubbles are not being rinsed; the press is ignored");
    return;
  }
  _callOnlyOneTime = true;
  removeractive = false;
  Attempt("Sending the remover away", [&] {
    SetConstraint(MainRemover, false);
    tween::MoveLocal(MainRemover->transform, tween::Axis::X, 3.0f, 1.0f);
    PopParticles->Stop();
  });
  EndPhase(face_wash_phases::kPop);
  // Asked for here because Wake turned endAdBreak off; a set adBreakCheck skips it.
  if (!GameController::instance->adBreakCheck) Attempt("The ad break", [] { LevelManager::Instance->Adds(); });
}

// Ends the rinse directly, without the remover's slide or the ad request that FaceWashingDone
// makes.
void FaceCleaningController::Done() { EndPhase(face_wash_phases::kPop); }

engine::Routine FaceCleaningController::FinishCleaning() {
  Attempt("Quieting the remover", [&] {
    ShowerSound->Stop();
    Sound().StopPlaySingle();
    Ui().InfinityIndication->SetActive(false);
  });
  removeractive = false;
  // Done is offered with bubbles still on the face, so the unpopped ones are hidden here along
  // with the shrunken ones.
  for (const ObjectRef& bubble : Bubbles)
    if (bubble) bubble->SetActive(false);
  Attempt("The completion event", [] {
    const LevelManager& levels = *LevelManager::Instance;
    AnalyticsManager::TriggerFirebaseEvent(
        analytics_events::ActivityCompleted(levels.CurrentDay, levels.CurrentActivityNum));
  });
  // Leaves the one-second slide begun in FaceWashingDone time to finish before the remover is
  // switched off.
  co_await engine::Seconds(3.0);
  Attempt("Putting the remover away", [&] { MainRemover->SetActive(false); });
}
