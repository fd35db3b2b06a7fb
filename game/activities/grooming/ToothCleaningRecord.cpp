/*
 * Registers the tooth cleaning in the activity catalogue, together with a scripted hand that can
 * play it. The player table pairs each phase with a function that finds its tool through the live
 * controller and its targets by name under the canvas's Mouth. A step that lacks its tool or
 * target gives up through Fail.
 */
#include <string>
#include <vector>

#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/grooming/CloseUpGestures.h"
#include "game/activities/grooming/PluckerCollisionControllerPaw.h"
#include "game/activities/grooming/ShowerMovementController.h"
#include "game/activities/grooming/ToothCleaningController.h"
#include "game/scenes/activities/ToothCleaningPanels.h"
#include "game/scenes/activities/ToothCleaningTemplate.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using closeup_gestures::HoldOver;
using closeup_gestures::TipOf;
using closeup_gestures::Ready;
using closeup_gestures::Untouched;
using namespace tooth_phases;

// Needs a controller that has already woken; the instance is not checked here.
ToothCleaningController& Teeth() { return *ToothCleaningController::instance; }

bool Fail(const std::string& why) { return gestures::GiveUp("ToothCleaningController", why); }

const SceneObject* Mouth() { return Teeth().canvas->FindChild("Mouth"); }
const SceneObject* MouthPart(const char* name) { return Mouth() ? Mouth()->FindChild(name) : nullptr; }

// Waits for the tool to be handed over, then rubs its tip over what is left to touch.
template <class Controller>
bool RubOver(PlayerHand& hand, const engine::Ref<SceneObject>& tool, const char* tip, const char* targets,
             const char* phase) {
  if (!hand.WaitFor([&] { return Ready<Controller>(tool); }, 8.0)) return Fail(tool->Name() + " never came to hand");
  // The last lambda tells whether the phase still runs, since the touch that completes it may come
  // before the targets are used up.
  HoldOver(hand, *tool, TipOf(tool, tip), Untouched(MouthPart(targets)), [phase] { return Teeth().Running(phase); });
  return true;
}

bool PullTeeth(PlayerHand& hand) {
  const auto& plucker = Teeth().plucker;
  if (!hand.WaitFor([&] { return Ready<PluckerCollisionControllerPaw>(plucker); }, 8.0))
    return Fail("the plucker never came to hand");
  // The tray is still sliding in for a moment after the plucker is ready.
  hand.Seconds(1.2);
  const SceneObject& jaws = TipOf(plucker, "Jaws");
  // The sockets are the mouth's only parts that a tip can meet.
  for (const Vec3& socket : Untouched(Mouth()))
    HoldOver(hand, *plucker, jaws, {socket, Teeth().tray->transform.Position()});
  return true;
}

// The socket each new tooth belongs in is the one of its name.
bool PlaceTeeth(PlayerHand& hand) {
  // Outlasts the three-second slide of the new tray, so the tooth positions read below are settled
  // ones.
  hand.Seconds(3.2);
  const auto& plucker = Teeth().plucker;
  const SceneObject& jaws = TipOf(plucker, "Jaws");
  // The names are gathered first because taking a tooth moves it out of the tray, which would
  // change the children during the loop.
  std::vector<std::string> names;
  for (const auto& tooth : Teeth().trayWithTeeth->Children())
    if (tooth->CompareTag("Tooth")) names.push_back(tooth->Name());
  for (const std::string& name : names) {
    const SceneObject* tooth = Teeth().trayWithTeeth->FindChild(name);
    const SceneObject* socket = MouthPart(name.c_str());
    if (!tooth || !socket) return Fail("no new tooth or socket is named " + name);
    HoldOver(hand, *plucker, jaws, {tooth->transform.Position(), socket->transform.Position()});
  }
  return true;
}

PlayerTable ToothPlayer() {
  return {{
      {kScrape,
       [](PlayerHand& hand) {
         return RubOver<PluckerCollisionControllerPaw>(hand, Teeth().toothCleaner, "Edge", "TeethDirt", kScrape);
       }},
      {kBrush,
       [](PlayerHand& hand) {
         return RubOver<PluckerCollisionControllerPaw>(hand, Teeth().toothBrush, "Bristles", "PasteFoam", kBrush);
       }},
      {kRinse,
       [](PlayerHand& hand) {
         return RubOver<ShowerMovementController>(hand, Teeth().shower, "Head", "PasteFoam", kRinse);
       }},
      {kPull, PullTeeth},
      {kPlace, PlaceTeeth},
      closeup_gestures::PressComplete(kComplete, "ToothCleaningController"),
  }};
}

ActivityRecord ToothRecord() {
  ActivityRecord record;
  record.name = "ToothCleaningController";
  record.registerTemplate = RegisterToothCleaningTemplate;
  record.buildPanels = [](const PanelSite& site) { BuildToothCleaningPanels(site.canvas, site.ui); };
  record.player = ToothPlayer();
  record.ending = ToothCleaningController::kEnding;
  return record;
}

// Built during static initialisation, before a controller has woken. The table therefore holds
// functions, and Teeth() is called only when they run.
const ActivityRegistration registration{ToothRecord()};

}  // namespace
