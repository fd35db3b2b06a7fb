/*
 * Enters both straightening variants in the activity catalogue, with the button handlers they
 * share and the tables by which an automatic player gets through them. The two registrations are
 * built while the program's static objects are set up, so they only store functions. Managers and
 * controllers are looked up later, when a handler or a player step runs. The handlers find the
 * running controller through its static instance and pass the press on.
 */
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/debug_log.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/FrontHairGestures.h"
#include "game/activities/makeover/HairStraighteningController.h"
#include "game/activities/makeover/HairStraighteningController2D.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/FrontHairPanels.h"
#include "game/scenes/activities/HairLocks.h"
#include "game/scenes/activities/HairStraighteningTemplates.h"
#include "kits/touch/selectable.h"

// The two straightenings share their Done button: the close-up's and the salon's.
namespace {

constexpr const char* kName2D = "HairStraighteningController2D";
constexpr const char* kName3D = "HairStraighteningController";

// Gives null both when there is no close-up and when the one there has ended, so callers need only
// one test.
HairStraighteningController2D* Live2D() {
  HairStraighteningController2D* live = HairStraighteningController2D::instance.Get();
  return live && !live->Ended() ? live : nullptr;
}

void HairBrushToolSelection_front(int index) {
  HairStraighteningController2D* straightening = Live2D();
  if (!straightening) {
    engine::DebugLog::Error("HairBrushToolSelection_front: there is no straightening to take it");
    return;
  }
  // The sound plays before the controller judges the pick, so it is heard even if
  // HairBrushSelection then drops the pick as out of phase.
  Attempt("The selection sound", [] { SoundManager::instance->PlaySingle(SoundManager::instance->IngameSelectionSound); });
  straightening->HairBrushSelection(index);
}

// The button shows in both variants, so it drives whichever of them is on screen.
void HairstraighteningDonePressed() {
  // The close-up is asked first. Once it has ended Live2D gives null, so a leftover close-up does
  // not swallow a press meant for the salon.
  if (HairStraighteningController2D* flat = Live2D()) return flat->HairStraighteningDone();
  if (HairStraighteningController* salon = HairStraighteningController::instance.Get()) return salon->HairStrightDone();
  engine::DebugLog::Error("HairstraighteningDonePressed: there is no straightening to take it");
}

// True from the Select in TakeBrush until the Deselect in Finish. The instance and its HairBrush
// must exist, as both are used without a test.
bool BrushTaken() {
  const auto* brush = HairStraighteningController2D::instance->HairBrush->GetComponent<touch::Selectable>();
  return brush && brush->IsSelected();
}

PlayerTable Straightening2DPlayer() {
  using namespace hair_straightening_phases;
  return {{
      {kPick,
       [](PlayerHand& hand) {
         return front_hair_gestures::PickFrom(hand, UIManager::instance->hairBrushToolSelectionPanel_front,
                                              "FrontHairBrush", kName2D);
       }},
      {kBrush,
       [](PlayerHand& hand) {
         // TakeBrush selects the brush 0.5 s after it starts, so 3 s leaves ample room. Sweeping
         // sooner would spend strokes on a brush that does not follow yet.
         if (!hand.WaitFor(BrushTaken, 3.0)) return gestures::GiveUp(kName2D, "the brush never came to hand");
         const HairStraighteningController2D& straightening = *HairStraighteningController2D::instance;
         gestures::Sweep(hand, front_hair_gestures::CloseUp(), *straightening.HairBrush,
                         straightening.HairBrush->FindChild("Bristles"),
                         gestures::Zigzag(straightening.SpritePlane->transform.Position()));
         // Done is due 5 s into the phase, so the 8 s limit holds even if the sweep took no time
         // at all.
         return gestures::PressWhenShown(hand, UIManager::instance->HairStraighteningDone, 8.0) ||
                gestures::GiveUp(kName2D, "Done never came");
       }},
  }};
}

// Every lock of both sides, left first, then Done.
PlayerTable Straightening3DPlayer() {
  // Only the brushing needs a row: in the intro the brush flies in without the player.
  return {{
      {hair_straightening_phases::kBrush,
       [](PlayerHand& hand) {
         const engine::Camera* camera = engine::Camera::Main(hand.World());
         const engine::SceneObject* hair = GameController::instance->ActiveHairs.Get();
         if (!camera || !hair) return gestures::GiveUp(kName3D, "no camera or no hair to brush");
         std::vector<engine::Vec3> locks;
         // Locks are found by name, side plus an index from 0: HairLeft0, HairLeft1 and so on,
         // then HairRight0. A name that is not found is skipped and the others keep their order.
         for (const char* side : {"HairLeft", "HairRight"})
           for (int i = 0; i < hair_locks::kLocksEachSide; ++i)
             if (const engine::SceneObject* lock = hair->FindChild(side + std::to_string(i)))
               locks.push_back(lock->transform.Position());
         const HairStraighteningController& straightening = *HairStraighteningController::instance;
         gestures::Sweep(hand, *camera, *straightening.hairBrush, straightening.haircollider.Get(), locks);
         return gestures::PressWhenShown(hand, UIManager::instance->HairStraighteningDone, 8.0) ||
                gestures::GiveUp(kName3D, "Done never came");
       }},
  }};
}

// The lambda is called on the spot, so the finished record goes straight into the registration.
const ActivityRegistration flat{[] {
  ActivityRecord record;
  record.name = kName2D;
  record.registerTemplate = RegisterHairStraightening2DTemplate;
  record.buildPanels = BuildHairStraighteningPanels;
  // These strings are the names the handlers are registered under; HairStraighteningDone passes
  // the second one to PressDone as well, so they have to stay the same.
  record.uiHandlers = {UiPick("HairBrushToolSelection_front", HairBrushToolSelection_front),
                       UiHandler("HairstraighteningDonePressed", HairstraighteningDonePressed)};
  record.player = Straightening2DPlayer();
  record.ending = HairStraighteningController2D::kEnding;
  return record;
}()};

// Sets no panels or handlers of its own: the Done handler in the record above serves the salon
// too.
const ActivityRegistration salon{[] {
  ActivityRecord record;
  record.name = kName3D;
  record.registerTemplate = RegisterHairStraightening3DTemplate;
  record.player = Straightening3DPlayer();
  record.ending = HairStraighteningController::kEnding;
  return record;
}()};

}  // namespace
