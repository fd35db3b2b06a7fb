/*
 * Enters the face wash in the activity catalogue, together with the handler of its Done button and
 * a player that works the wash by finger. The record is built during static initialisation, before
 * any wash exists, so the player's steps look the controller up only when they run. They follow
 * its flags: the spray is swept while _sprayActive holds, the remover once removeractive is set.
 */
#include <string>
#include <vector>

#include "engine/camera.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/grooming/FaceCleaningController.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/FaceCleaningPanels.h"
#include "game/scenes/activities/FaceCleaningTemplate.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

FaceCleaningController& Wash() { return *FaceCleaningController::instance; }

const engine::Camera& SalonView() {
  const auto* view = GameController::instance->maincamera->GetComponent<engine::Camera>();
  if (!view) throw engine::MissingObject("the salon has no camera to aim the tools through");
  return *view;
}

// The middles of the children of `holder` whose colliders still answer.
template <class ColliderT>
std::vector<Vec3> Untouched(const SceneObject* holder) {
  // A spot or bubble that was dealt with has its collider off, so only the work still to do is
  // listed.
  std::vector<Vec3> points;
  if (!holder) return points;
  for (const auto& child : holder->Children())
    if (const auto* collider = child->GetComponent<ColliderT>(); collider && collider->Enabled())
      points.push_back(child->transform.Position());
  return points;
}

// Done is hidden before the wash hears of the press, and the sound and the hiding are guarded
// apart, so neither failing keeps the press from the wash.
void FaceWashingDone() {
  Attempt("Selection sound", [] { SoundManager::instance->PlaySingle(SoundManager::instance->IngameSelectionSound); });
  Attempt("Hiding Done", [] { UIManager::instance->FaceCleaningDone->SetActive(false); });
  if (FaceCleaningController* wash = FaceCleaningController::instance.Get()) wash->FaceWashingDone();
}

PlayerTable FaceWashPlayer() {
  using namespace face_wash_phases;
  return {{
      {kSpray,
       [](PlayerHand& hand) {
         const SceneObject* spots = Wash().Object().FindChild("ToolStage/FaceSpots");
         // The points are gathered once, before the sweep; the closing condition turns false when
         // Delayer clears _sprayActive after the fifteenth spot.
         gestures::Sweep(hand, SalonView(), *Wash().spraybottle, Wash().sprayCollider.Get(),
                         Untouched<engine::BoxCollider>(spots), [] { return Wash()._sprayActive; });
         return true;
       }},
      {kPop,
       [](PlayerHand& hand) {
         // Delayer takes 1.5 seconds before it sets removeractive, so the sweep must not start
         // straight away.
         if (!hand.WaitFor([] { return Wash().removeractive; }, 5.0))
           return gestures::GiveUp("FaceCleaningController", "the remover never came");
         const SceneObject* bubbles = Wash().Object().FindChild("ToolStage/Bubbles");
         // Sweeping stops as soon as Done shows, with up to 150 bubbles left, so not every point
         // needs a visit.
         gestures::Sweep(hand, SalonView(), *Wash().MainRemover, Wash().bubbleRemoverCollider.Get(),
                         Untouched<engine::BoxCollider>(bubbles),
                         [] { return !gestures::Shown(UIManager::instance->FaceCleaningDone); });
         return gestures::PressWhenShown(hand, UIManager::instance->FaceCleaningDone, 5.0) ||
                gestures::GiveUp("FaceCleaningController", "FaceCleaningDone never came");
       }},
  }};
}

ActivityRecord FaceWashRecord() {
  ActivityRecord record;
  record.name = "FaceCleaningController";
  record.registerTemplate = RegisterFaceCleaningTemplate;
  record.buildPanels = [](const PanelSite& site) { BuildFaceCleaningPanels(site.canvas, site.ui); };
  record.uiHandlers = {UiHandler("FaceWashingDone", FaceWashingDone)};
  record.player = FaceWashPlayer();
  // The same constant goes to SetPhases in Wake, which keeps the catalogue and the running wash in
  // agreement.
  record.ending = FaceCleaningController::kEnding;
  return record;
}

// Constructing this object at program start is what registers the record; nothing here uses the
// name again.
const ActivityRegistration registration{FaceWashRecord()};

}  // namespace
