/*
 * Builds the leech activity's record, with its name, scene template, ending and a player that can
 * carry out its phases, and hands it to a static registration object. This happens during static
 * initialisation, before a controller exists, so the controller is looked up only when a phase is
 * played.
 */
#include <string>
#include <vector>

#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/grooming/CloseUpGestures.h"
#include "game/activities/grooming/LeechesActivtyController.h"
#include "game/activities/grooming/MagnifierGlassController.h"
#include "game/activities/grooming/PluckerController.h"
#include "game/scenes/activities/LeechesTemplate.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using closeup_gestures::HoldOver;
using closeup_gestures::Ready;
using closeup_gestures::Untouched;
using namespace leech_phases;

// Dereferences the singleton without a test, so call it only once the controller has woken.
LeechesActivtyController& Leeches() { return *LeechesActivtyController::instance; }

bool Fail(const std::string& why) { return gestures::GiveUp("LeechesActivtyController", why); }

// For each leech: the glass laid over it, then the plucker takes it to the tray.
bool PluckLeeches(PlayerHand& hand) {
  const auto& glass = Leeches().magnifier;
  const auto& plucker = Leeches().plucker;
  if (!hand.WaitFor([&] { return Ready<MagnifierGlassController>(glass) && Ready<PluckerController>(plucker); }, 5.0))
    return Fail("the glass and the plucker never came to hand");
  const SceneObject* jaws = plucker->FindChild("Jaws");
  const SceneObject* tray = Leeches().canvas->FindChild("Tray");
  // Checked before the first gesture, so a missing part is reported while the leeches are still in
  // place.
  if (!jaws || !tray) return Fail("the plucker's jaws or the tray are missing");
  for (const Vec3& leech : Untouched(Leeches().leeches.Get())) {
    // The glass has to go first: its trigger sets the leech's canPick, and picking it up clears
    // the plucker's CanMove until the glass's AfterReturn.
    HoldOver(hand, *glass, *glass, {leech});
    HoldOver(hand, *plucker, *jaws, {leech, tray->transform.Position()});
  }
  return true;
}

PlayerTable LeechesPlayer() {
  return {{
      {kPluck, PluckLeeches},
      closeup_gestures::PressComplete(kComplete, "LeechesActivtyController"),
  }};
}

ActivityRecord LeechesRecord() {
  ActivityRecord record;
  record.name = "LeechesActivtyController";
  record.registerTemplate = RegisterLeechesTemplate;
  record.player = LeechesPlayer();
  record.ending = LeechesActivtyController::kEnding;
  return record;
}

const ActivityRegistration registration{LeechesRecord()};

}  // namespace
