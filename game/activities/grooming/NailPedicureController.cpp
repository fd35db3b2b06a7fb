/*
 * Runs the paw's pedicure as a chain of phases: soap, shower, cloth, clipper, then the complete
 * button. Each tool phase has a routine that slides its tool in and enables its drag controller
 * after a wait, an end signal raised by one of the public messages, and a routine that sends the
 * tool off. Wake has to set the phase table before Start prepares the scene and begins the phases.
 * The waits are matched by hand to the tween times, so the two must be changed together.
 */
#include "game/activities/grooming/NailPedicureController.h"

#include <string>

#include "engine/camera.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/activities/grooming/NailCutterMovementController.h"
#include "game/activities/grooming/ShowerMovementController.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/SceneParts.h"
#include "game/core/UIManager.h"
#include "kits/tween/transform_tweens.h"

engine::Ref<NailPedicureController> NailPedicureController::instance;

namespace {

using engine::Vec3;
using scene_parts::Needed;
using tween::Axis;

// Where the tools stop once they are in, and where they go when they leave.
constexpr float kToolInX = -9.64f;
// Also serves as the tub's Y when it sinks, so a change here moves the tub's resting place too.
constexpr float kToolAwayX = -50.0f;
constexpr float kTubUpY = 11.35f;
constexpr float kPillowUpY = 13.26f;
constexpr float kCutterInX = 4.0f;
// The clipper leaves towards positive X, the opposite side from the other tools.
constexpr float kCutterAwayX = 50.0f;
// The salon camera waits where the level goes on once the pedicure is over.
const Vec3 kSalonPose{15.19f, 24.7f, 66.7f};
const Vec3 kSalonTurn{12.517f, -139.784f, 1.283f};

UIManager& Ui() { return *UIManager::instance; }
GameController& Game() { return *GameController::instance; }

template <class Drag>
Drag& DragOf(const engine::Ref<engine::SceneObject>& tool) {
  return Needed<Drag>(tool, "drag controller");
}

// The tool stops answering the finger and slides off to the side, then goes.
void SendAway(const engine::Ref<engine::SceneObject>& tool, float x) {
  // Cleared before the slide begins, so that a finger still on the tool does not pull against the
  // tween.
  DragOf<ShowerMovementController>(tool).CanMove = false;
  // The tween completes after this function has returned, so its callback keeps a Ref of its own
  // and tests it.
  engine::Ref<engine::SceneObject> leaving = tool;
  tween::MoveLocal(tool->transform, Axis::X, x, 2.0f).WhenComplete([leaving] {
    if (leaving) leaving->SetActive(false);
  });
}

}  // namespace

const engine::MessageTable& NailPedicureController::Messages() const {
  // These steps can be called by name, so the strings must stay as the senders spell them even if
  // a method is renamed.
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("SoapDone", &NailPedicureController::SoapDone),
      engine::Message("CleaningSceneDone", &NailPedicureController::CleaningSceneDone),
      engine::Message("ClothDone", &NailPedicureController::ClothDone),
      engine::Message("CheckNails", &NailPedicureController::CheckNails),
  });
  return table;
}

void NailPedicureController::Wake() {
  // When the claim fails, neither `live` nor the phase table is touched.
  if (!engine::ClaimSingleton(instance, *this)) return;
  live = this;
  // The shared complete button ends the pedicure: it reports, asks for the ad break and
  // hands back, with no jingle of its own.
  endReportsCompletion = true;
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

std::vector<Phase> NailPedicureController::PhaseTable() {
  using namespace pedicure_phases;
  // In each tool row the first step brings the tool in and the last one, after the signal, sends
  // it away: kSoap opens with CleaningScene and closes with SoapLeaves.
  return {
      {kSoap, "Rub the soap all over the dirty paw", Gesture::Rub, PhaseStep(this, &NailPedicureController::CleaningScene),
       {}, PhaseEnd::Signal(), PhaseStep(this, &NailPedicureController::SoapLeaves)},
      {kShower, "Shower the foam away", Gesture::Rub, PhaseStep(this, &NailPedicureController::ShowerComesIn), {},
       PhaseEnd::Signal(), PhaseStep(this, &NailPedicureController::ShowerLeaves)},
      {kDry, "Wipe the paw dry", Gesture::Rub, PhaseStep(this, &NailPedicureController::ClothComesIn), {},
       PhaseEnd::Signal(), PhaseStep(this, &NailPedicureController::ClothLeaves)},
      {kCut, "Clip every nail", Gesture::Drag, PhaseStep(this, &NailPedicureController::CutterComesIn), {},
       PhaseEnd::Signal(), PhaseStep(this, &NailPedicureController::CutterLeaves)},
      {kComplete, "Tap Done", Gesture::Tap, {}, {},
       PhaseEnd::Done([] { return UIManager::instance->StencilActivityComplete; }, 0.0), {}},
  };
}

void NailPedicureController::Start() {
  // Each preparation has its own Attempt and BeginPhases stands outside them, so a missing picture
  // or camera need not stop the phases from beginning.
  Attempt("The cat's skin tone", [&] { ShowSkinTone(); });
  Attempt("The pedicure's camera", [&] { CloseUpCameras(); });
  // Taken once: cutting ends at this count, so the nails must stay as they are until then.
  Attempt("Counting the nails", [&] { nailsCount = nails->ChildCount(); });
  BeginPhases();
}

void NailPedicureController::ShowSkinTone() {
  const int tone = Game().skinToneIndex;
  // The index is used as it stands, unlike in the leech close-up, so both lists need an entry for
  // each tone; at() throws for one that is absent.
  cat->SetSprite(skinToneface.at(static_cast<size_t>(tone)));
  hands->SetSprite(skinToneHands.at(static_cast<size_t>(tone)));
}

void NailPedicureController::CloseUpCameras() {
  GameController& game = Game();
  // Switched off before it is moved, so its two-second travel is not seen. CutterLeaves switches
  // it on again.
  game.MainCamera3D->SetActive(false);
  tween::MoveLocal(game.MainCamera3D->transform, kSalonPose, 2.0f);
  tween::TurnLocal(game.MainCamera3D->transform, kSalonTurn, 2.0f);
  game.MainCamera2D->SetActive(false);
  game.MainCamera2DActivity->SetActive(true);
  // Every active camera draws the whole world here, so the activity's canvas shows
  // through the activity camera without being told.
}

engine::Routine NailPedicureController::CleaningScene() {
  Attempt("The tub rises", [&] {
    tub->SetActive(true);
    tween::MoveLocal(tub->transform, Axis::Y, kTubUpY, 1.0f).Curve(tween::Ease::OutBack);
  });
  Attempt("The soap comes in", [&] {
    soap->SetActive(true);
    tween::MoveLocal(soap->transform, Axis::X, kToolInX, 2.0f).Curve(tween::Ease::OutBack);
  });
  // As long as the soap's slide, so the finger gets hold of the soap only once it has arrived; the
  // tub is up after one second.
  co_await engine::Seconds(2.0);
  Attempt("The soap in hand's reach", [&] {
    DragOf<ShowerMovementController>(soap).SetEnabled(true);
    Ui().InfinityIndication->SetActive(true);
  });
}

void NailPedicureController::SoapDone() { EndPhase(pedicure_phases::kSoap); }

engine::Routine NailPedicureController::SoapLeaves() {
  Attempt("The soap leaves", [&] { SendAway(soap, kToolAwayX); });
  co_return;
}

engine::Routine NailPedicureController::ShowerComesIn() {
  Attempt("The shower comes in", [&] {
    shower->SetActive(true);
    tween::MoveLocal(shower->transform, Axis::X, kToolInX, 2.0f).Curve(tween::Ease::OutBack);
  });
  // The drops show now, but only the cloth's counter switches their colliders on: the
  // shower, which counts every bubble it meets, must leave them for the cloth.
  Attempt("The paw is clean and wet", [&] {
    dirt->SetActive(false);
    drops->SetActive(true);
    Ui().InfinityIndication->SetActive(true);
  });
  // The same two seconds as the shower's slide.
  co_await engine::Seconds(2.0);
  Attempt("The shower in hand's reach", [&] { DragOf<ShowerMovementController>(shower).SetEnabled(true); });
}

void NailPedicureController::CleaningSceneDone() { EndPhase(pedicure_phases::kShower); }

engine::Routine NailPedicureController::ShowerLeaves() {
  Attempt("The shower leaves", [&] {
    DragOf<ShowerMovementController>(shower).CanMove = false;
    // SendAway would only hide the shower. Here the end of the slide must also show the cloth,
    // which the next phase moves.
    engine::Ref<engine::SceneObject> leaving = shower, next = cloth;
    tween::MoveLocal(shower->transform, Axis::X, kToolAwayX, 2.0f).WhenComplete([leaving, next] {
      if (leaving) leaving->SetActive(false);
      if (next) next->SetActive(true);
    });
  });
  Attempt("The tub sinks away", [&] {
    engine::Ref<engine::SceneObject> leaving = tub;
    // Moves along Y with the tools' away value: from 11.35 the tub drops to -50.
    tween::MoveLocal(tub->transform, Axis::Y, kToolAwayX, 2.0f).WhenComplete([leaving] {
      if (leaving) leaving->SetActive(false);
    });
  });
  co_return;
}

engine::Routine NailPedicureController::ClothComesIn() {
  Attempt("The cloth comes in", [&] {
    // The delay covers the two seconds the shower takes to leave, since the cloth is made active
    // only at the end of that slide.
    tween::MoveLocal(cloth->transform, Axis::X, kToolInX, 2.0f).StartAfter(2.0f).Curve(tween::Ease::OutBack);
  });
  // Two seconds of delay and two of travel.
  co_await engine::Seconds(4.0);
  Attempt("The cloth in hand's reach", [&] { DragOf<ShowerMovementController>(cloth).SetEnabled(true); });
}

void NailPedicureController::ClothDone() { EndPhase(pedicure_phases::kDry); }

engine::Routine NailPedicureController::ClothLeaves() {
  Attempt("The cloth leaves", [&] { SendAway(cloth, kToolAwayX); });
  co_return;
}

engine::Routine NailPedicureController::CutterComesIn() {
  Attempt("The pillow rises", [&] {
    pillow->SetActive(true);
    // With its delay the pillow is up after four seconds, well before the clipper arrives.
    tween::MoveLocal(pillow->transform, Axis::Y, kPillowUpY, 2.0f).StartAfter(2.0f);
  });
  Attempt("The clipper comes in", [&] {
    nailCutter->SetActive(true);
    tween::MoveLocal(nailCutter->transform, Axis::X, kCutterInX, 8.0f).StartAfter(2.0f).Curve(tween::Ease::OutBack);
  });
  Attempt("The nails to cut", [&] {
    // The first child is the mark that NailCollisionDetection destroys at the cut, so it has to
    // stay first under each nail.
    for (const auto& nail : nails->Children()) scene_parts::FirstChild(nail.get()).SetActive(true);
  });
  // Two seconds of delay and eight of travel; the clipper cannot be dragged before that.
  co_await engine::Seconds(10.0);
  Attempt("The clipper in hand's reach", [&] { DragOf<NailCutterMovementController>(nailCutter).SetEnabled(true); });
}

void NailPedicureController::CheckNails() {
  ++counter;
  // Counting from zero with ten nails, the tenth call ends the phase and later calls do nothing.
  // Each nail must be reported exactly once, which the blade ensures by switching off the nail's
  // collider at the first cut.
  if (counter == nailsCount) EndPhase(pedicure_phases::kCut);
}

engine::Routine NailPedicureController::CutterLeaves() {
  Attempt("The clipper leaves", [&] {
    // Switches the whole drag controller off, where the other tools only lose CanMove.
    DragOf<NailCutterMovementController>(nailCutter).SetEnabled(false);
    tween::MoveLocal(nailCutter->transform, Axis::X, kCutterAwayX, 2.0f).Curve(tween::Ease::OutBack);
  });
  // Lets the clipper finish its slide before it is hidden and the view changes back to the salon.
  co_await engine::Seconds(2.0);
  Attempt("Back to the salon", [&] {
    nailCutter->SetActive(false);
    Game().MainCamera3D->SetActive(true);
    Game().MainCamera2DActivity->SetActive(false);
  });
}
