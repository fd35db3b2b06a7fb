/*
 * Runs the paw care as a table of phases. PluckerCollisionDetectionPaw calls CheckNails after each
 * drop on the tray, and an empty `nails` ends the pull phase; ActivityEnd ends the dressing. The
 * step attached to each of these two phases then changes the picture: tools out and tube in, or
 * wounds fading and camera leaving.
 */
#include "game/activities/grooming/PawCleaningController.h"

#include "engine/audio.h"
#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/activities/grooming/ActivityCamera.h"
#include "game/activities/grooming/CloseUpTweens.h"
#include "game/activities/grooming/PluckerCollisionControllerPaw.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"
#include "kits/tween/colour_tweens.h"

engine::Ref<PawCleaningController> PawCleaningController::instance;

using namespace paw_phases;

void PawCleaningController::Wake() {
  if (!engine::ClaimSingleton(instance, *this)) return;
  endReportsCompletion = true;
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

std::vector<Phase> PawCleaningController::PhaseTable() {
  using Self = PawCleaningController;
  // The first two phases wait for EndPhase with their own name, the last one watches UIManager's
  // StencilActivityComplete instead.
  return {
      {kPull, "Pull out the thorns and drop them on the tray", Gesture::Drag, {}, {}, PhaseEnd::Signal(),
       PhaseStep(this, &Self::SendPluckerAway)},
      {kDress, "Dress each wound with the ointment", Gesture::Drag, {}, {}, PhaseEnd::Signal(),
       PhaseStep(this, &Self::FadeWounds)},
      {kComplete, "", Gesture::Tap, {}, {}, PhaseEnd::Done([] { return UIManager::instance->StencilActivityComplete; }, 0.0),
       {}},
  };
}

void PawCleaningController::Start() {
  Attempt("The paw's skin tone", [&] {
    cat->SetSprite(skinTone.at(static_cast<size_t>(GameController::instance->skinToneIndex)));
  });
  activity_camera::Enter();
  // The alert runs as a routine of its own, so the phases begin without waiting for its 0.6
  // seconds.
  StartRoutine(AlertLater());
  BeginPhases();
}

engine::Routine PawCleaningController::AlertLater() {
  co_await engine::Seconds(0.6);
  ShowRedAlert();
}

void PawCleaningController::ShowRedAlert() {
  Attempt("The red alert", [&] { redAlert->SetActive(true); });
  auto* alarm = GetComponent<engine::AudioSource>();
  if (alarm && GetWorld().Settings().GetInt("Sound") == 0) alarm->Play();
}

void PawCleaningController::CheckNails() {
  // The count is read afresh from the children rather than counted down. A thorn leaves `nails`
  // when the plucker takes it, but this runs only after a drop, so zero means that the last one is
  // on the tray.
  Attempt("Counting the thorns", [&] { nailsCount = nails->ChildCount(); });
  if (nailsCount == 0) EndPhase(kPull);
}

engine::Routine PawCleaningController::SendPluckerAway() {
  if (sparkle) sparkle->Play();
  // Dragging is switched off before the slide, or a finger still on the plucker could pull against
  // the tween.
  close_up_tweens::SetDraggable<PluckerCollisionControllerPaw>(plucker, false);
  close_up_tweens::SlideAway(plucker, -50.0f, 2.0f, tween::kDefaultEase);
  close_up_tweens::SlideAway(tray, 50.0f, 2.0f, tween::kDefaultEase);
  Attempt("The wounds light up", [&] {
    redAlert->SetActive(false);
    tube->SetActive(true);
    for (const auto& wound : wounds->Children())
      if (wound->ChildCount() > 0) wound->Child(0)->SetActive(true);
  });
  co_return;
}

void PawCleaningController::ActivityEnd() { EndPhase(kDress); }

engine::Routine PawCleaningController::FadeWounds() {
  Attempt("The wounds fade", [&] {
    for (const auto& wound : wounds->Children())
      if (auto* picture = wound->GetComponent<engine::SpriteRenderer>()) tween::Fade(*picture, 0.0f, 3.0f);
  });
  // The fade takes 3 of these 5 seconds, which leaves the healed paw in view for 2 more before the
  // camera goes.
  co_await engine::Seconds(5.0);
  activity_camera::Leave();
}
