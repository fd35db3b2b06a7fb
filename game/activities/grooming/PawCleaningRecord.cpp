/*
 * Plays the paw care with a simulated hand and enters the activity in the catalogue. The player's
 * table ties a gesture to each phase name that the controller's own table uses, so the names must
 * match. A gesture returns false through Fail when its tool does not come within 5 seconds.
 */
#include <string>
#include <vector>

#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/grooming/CloseUpGestures.h"
#include "game/activities/grooming/PawCleaningController.h"
#include "game/activities/grooming/PluckerCollisionControllerPaw.h"
#include "game/activities/grooming/TubeCleaningController.h"
#include "game/scenes/activities/PawCleaningTemplate.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using closeup_gestures::HoldOver;
using closeup_gestures::TipOf;
using closeup_gestures::Ready;
using closeup_gestures::Untouched;
using namespace paw_phases;

PawCleaningController& Paw() { return *PawCleaningController::instance; }

bool Fail(const std::string& why) { return gestures::GiveUp("PawCleaningController", why); }

// Each thorn out of the paw and onto the tray, one touch apiece.
bool PullThorns(PlayerHand& hand) {
  const auto& plucker = Paw().plucker;
  if (!hand.WaitFor([&] { return Ready<PluckerCollisionControllerPaw>(plucker); }, 5.0))
    return Fail("the plucker never came to hand");
  const SceneObject& jaws = TipOf(plucker, "Jaws");
  // The thorns' places are gathered once, before the first pull, so thorns leaving `nails` do not
  // disturb the loop. Each trip must finish at the tray, because the tip takes no second thorn
  // while it holds one.
  for (const Vec3& thorn : Untouched(Paw().nails.Get()))
    HoldOver(hand, *plucker, jaws, {thorn, Paw().tray->transform.Position()});
  return true;
}

bool DressWounds(PlayerHand& hand) {
  const auto& tube = Paw().tube;
  // The tube is switched on only by the step that follows the pull phase, hence the wait.
  if (!hand.WaitFor([&] { return Ready<TubeCleaningController>(tube); }, 5.0)) return Fail("the tube never came");
  HoldOver(hand, *tube, TipOf(tube, "Nozzle"), Untouched(Paw().wounds.Get()));
  return true;
}

PlayerTable PawPlayer() {
  return {{
      {kPull, PullThorns},
      {kDress, DressWounds},
      closeup_gestures::PressComplete(kComplete, "PawCleaningController"),
  }};
}

ActivityRecord PawRecord() {
  ActivityRecord record;
  record.name = "PawCleaningController";
  record.registerTemplate = RegisterPawCleaningTemplate;
  record.player = PawPlayer();
  record.ending = PawCleaningController::kEnding;
  return record;
}

// Constructing this object registers the record, so nothing has to call PawRecord by hand.
const ActivityRegistration registration{PawRecord()};

}  // namespace
