/*
 * Leads through popping pimples, peeling a face mask and pressing Done. A tap goes from StepPhase
 * through TryPop to PimpleCollisionDetected, which lets the pimple play its own burst and counts
 * it. The last pop needed brings in the mask. HoldMaskForPeel, StickerAutomater and finisher then
 * carry the peel in that order, and stickerblend tells StepPhase whether swipes drive it.
 */
#include "game/activities/makeover/PimpleRemovingController.h"

#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/debug_log.h"
#include "engine/physics.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/activities/makeover/StickerPeel.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/OwnAudio.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/core/VibrationManager.h"

engine::Ref<PimpleRemovingController> PimpleRemovingController::instance;

namespace {

const CameraPose kCloseUp{{-0.07f, 28.79f, 68.82f}, {16.211f, -180.0f, 0.0f}, 2.0f};

GameController& Game() { return *GameController::instance; }
UIManager& Ui() { return *UIManager::instance; }

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) { object->SetActive(shown); }

// Takes a pointer to the clip's member instead of the clip, so SoundManager is first touched
// inside the Attempt.
void PlayEffect(SoundManager::Clip SoundManager::*clip) {
  Attempt("A pimple sound", [clip] {
    SoundManager& sound = *SoundManager::instance;
    sound.PlaySingle(sound.*clip);
  });
}

void Pulse() {
  Attempt("A pimple pulse", [] { VibrationManager::instance->Vibrate(); });
}

}  // namespace

// Makes these four methods callable by name, so a string here has to change together with whatever
// sends it.
const engine::MessageTable& PimpleRemovingController::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("SetPetInitialState", &PimpleRemovingController::SetPetInitialState),
      engine::Message("EnableFaceMask", &PimpleRemovingController::EnableFaceMask),
      engine::Message("StickerAutomater", &PimpleRemovingController::StickerAutomater),
      engine::Message("finisher", &PimpleRemovingController::finisher),
  });
  return table;
}

void PimpleRemovingController::Wake() {
  if (!engine::ClaimSingleton(instance, *this)) return;
  // Done reports the activity, asks for the ad break and hands back to the salon.
  endReportsCompletion = true;
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

std::vector<Phase> PimpleRemovingController::PhaseTable() {
  using namespace pimple_phases;
  // Each phase ends in its own way: popping by the number of Count calls, peeling by the signal
  // from finisher, and the last by its button, which is offered with no delay.
  return {
      {kPop, "Tap the pimples to pop them", Gesture::Tap, PhaseStep(this, &PimpleRemovingController::Intro), {},
       PhaseEnd::Counter(kPopsForTheMask), {}},
      {kPeel, "Hold and swipe to peel the mask off", Gesture::Swipe, {}, {}, PhaseEnd::Signal(), {}},
      {kDone, "All clear! Press Done", Gesture::Tap, {}, {}, PhaseEnd::Done([] { return Ui().PipmpleRemovingDone; }, 0.0),
       {}},
  };
}

void PimpleRemovingController::SetPetInitialState() {
  Attempt("Showing the pimples", [] { Show(Game().pimples, true); });
}

void PimpleRemovingController::Start() {
  PlayOwnAudio(*this);
  BeginPhases();
}

engine::Routine PimpleRemovingController::Intro() {
  SetPetInitialState();
  GlideCamera(kCloseUp);
  Attempt("Showing where to tap", [] { Show(Ui().pimpleIndication, true); });
  Attempt("Marking every pimple", [&] {
    for (PimpleInformationManager* info : GetWorld().FindAll<PimpleInformationManager>())
      Show(info->indication, true);
  });
  // Taps pop nothing until this is set, after the pimples are shown and marked.
  isPopingEnabled = true;
  co_return;
}

bool PimpleRemovingController::IsPointerOverUIObject() const { return GetWorld().Input().PointerOverUI(); }

void PimpleRemovingController::StepPhase() {
  // Read before the UI test, so finger_ is also read in steps where the pointer is over a button.
  const SceneTouch touch = finger_.Read(GetWorld().Input());
  // Holds back popping and peeling alike while the pointer is over the UI.
  if (IsPointerOverUIObject()) return;
  // Needs a new touch for each pimple; dragging a held finger across several pops none of them.
  if (isPopingEnabled && touch.began) TryPop();
  if (stickerblend) Attempt("Peeling the mask", [&] { PeelStep(touch, *stickeranim, kPeelSpeed); });
}

// Only the first thing under the finger counts, and only a pimple not yet popped: its
// collider is switched off as it pops.
void PimpleRemovingController::TryPop() {
  const engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (!camera) {
    engine::DebugLog::Error(Describe() + ": no main camera to tap through");
    return;
  }
  const auto hit = GetWorld().Module<engine::Physics>().Raycast(camera->ScreenPointToRay(GetWorld().Input().PointerPosition()));
  if (!hit || !hit->collider || !hit->collider->Object().CompareTag("Pimple")) return;
  // Switched off before the pop starts. The bump stays visible for the half second of its squeeze,
  // and a second tap in that time must not count again.
  hit->collider->SetEnabled(false);
  PimpleCollisionDetected(hit->collider->Object());
}

void PimpleRemovingController::PimpleCollisionDetected(engine::SceneObject& pimple) {
  Attempt("Hiding the tap hint", [] { Show(Ui().pimpleIndication, false); });
  activePimpleInfo = pimple.GetComponent<PimpleInformationManager>();
  // A tagged object without the component is logged but still counted, so it does not keep the
  // mask from coming.
  if (PimpleInformationManager* info = activePimpleInfo.Get()) info->PopPimple();
  else engine::DebugLog::Error(Describe() + ": " + pimple.Name() + " is tagged a pimple but carries no pimple information");
  PlayEffect(&SoundManager::EyeBubbles);
  Pulse();
  ++popCount;
  // popCount goes up by one per pop, so this is met once. Popping is switched off here, and
  // further taps cannot run past the number.
  if (popCount == kPopsForTheMask) {
    isPopingEnabled = false;
    // Still under the pop's own sound, which the single channel lets finish.
    PlayEffect(&SoundManager::ActivityDone);
    EnableFaceMask();
  }
  // Comes last, so the mask is already on its way in when the final count ends the phase. It must
  // stay at one call per pop to keep in step with popCount.
  Count();
}

void PimpleRemovingController::EnableFaceMask() {
  Attempt("The face mask slides in", [&] {
    Show(faceMask, true);
    stickeranim->Play("stickerIN", 0.0f);
  });
}

// Hides the pimples while the mask covers them, then hands the animation over to the swipe.
void PimpleRemovingController::HoldMaskForPeel() {
  Attempt("The pimples go under the mask", [] { Show(Game().pimples, false); });
  stickerblend = true;
  Attempt("Holding the mask for the peel", [&] {
    // At speed 0 the peel animation stands at its start and does not run by itself; PeelStep works
    // on it from the finger's movement.
    stickeranim->SetSpeed(0.0f);
    stickeranim->Play("FaceSticker", 0.0f);
  });
  Attempt("The swipe hint", [] { Show(Ui().SwipeRightIndication, true); });
}

// Ends the player's part of the peel: swipes no longer count, and the animation plays on at normal
// speed from where it stands.
void PimpleRemovingController::StickerAutomater() {
  Attempt("Hiding the swipe hint", [] { Show(Ui().SwipeRightIndication, false); });
  stickerblend = false;
  Attempt("The peel runs on by itself", [&] { stickeranim->SetSpeed(1.0f); });
}

void PimpleRemovingController::finisher() {
  // Cleared here as well, so no swipe acts on the mask after the peel, even if StickerAutomater
  // was not called.
  stickerblend = false;
  EndPhase(pimple_phases::kPeel);
}

// Passes the answer back, so the caller can tell whether the press was accepted.
bool PimpleRemovingController::PressedDone() { return PressDone("PipmpleRemoveDone"); }
