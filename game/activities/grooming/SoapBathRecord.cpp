/*
 * Plays the whole soap bath with a simulated hand and registers it as an activity with a scene of
 * its own. The gestures depend on each other: SoapTheCat ends with the finger still down on the
 * shower, ShowerTheBubbles moves that same touch about and lifts it, and only then is Done
 * pressed. World positions are turned into screen points through the main camera before the hand
 * goes there.
 */
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/world.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/grooming/BathPhases.h"
#include "game/activities/grooming/SoapController.h"
#include "game/activities/grooming/UiManagerCleaning.h"
#include "game/activities/grooming/soapInformationHandler.h"
#include "game/scenes/CleaningScene.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/activities/SoapBathTemplate.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using gestures::GiveUp;

// How long the shower is aimed before the player gives up.
constexpr double kShowerFor = 40.0;

bool Fail(const std::string& why) { return GiveUp("LoadCleaningScene", why); }

const engine::Camera& View(PlayerHand& hand) {
  const engine::Camera* view = engine::Camera::Main(hand.World());
  if (!view) throw engine::MissingObject("the bath has no camera to aim through");
  return *view;
}

Vec2 ScreenOf(PlayerHand& hand, Vec3 world) { return Vec2(View(hand).WorldToScreenPoint(world)); }

const SoapInformationLink* FreeSoap(engine::World& world) {
  // The first unlocked soap found will do; null means that all are locked, and the caller gives
  // up.
  for (const auto* soap : world.FindAll<soapInformationHandler>())
    if (soap->isUnlocked) return soap;
  return nullptr;
}

// Rubs a free soap over the cat, then taps it so the cat and the tub foam all over, then
// takes the shower, which ends the soaping.
bool SoapTheCat(PlayerHand& hand) {
  const SoapInformationLink* soap = FreeSoap(hand.World());
  if (!soap) return Fail("every soap is locked");
  const Vec2 shelf = ScreenOf(hand, soap->Object().transform.Position());
  hand.Down(shelf);
  hand.Seconds(0.3);  // the soap waits a moment before it follows
  // The finger stays down along the whole way, since SoapController foams spots only while the
  // pointer is held.
  for (const auto& spot : SoapController::instance->soapColliders)
    if (spot) hand.MoveTo(ScreenOf(hand, spot->transform.Position()));
  hand.Up();
  hand.Seconds(0.4);
  // The second touch goes to the soap's place on the shelf, noted before the first drag, and lifts
  // after two frames without moving, which makes it a tap.
  hand.Down(shelf);
  hand.Frames(2);
  hand.Up();
  hand.Seconds(0.5);
  const SceneObject* shower = hand.World().FindObject("Shower");
  if (!shower) return Fail("the bath has no shower");
  // There is no Up after this Down: the shower must stay in hand for the next phase. Success is
  // read from isShowerActive, which ShowerSelected sets.
  hand.Down(ScreenOf(hand, shower->transform.Position()));
  return hand.WaitFor([] { return SoapController::instance->isShowerActive; }, 2.0) || Fail("the shower was not taken");
}

// The spots of the cat and of the tub that still hold a blob.
std::vector<Vec3> FoamedSpots() {
  // The list holds positions, not objects, so it stays usable while blobs are destroyed; it is
  // only as fresh as the moment it was built.
  std::vector<Vec3> spots;
  auto take = [&](const SceneObject& spot) {
    if (spot.ChildCount() > 0) spots.push_back(spot.transform.Position());
  };
  SoapController& bath = *SoapController::instance;
  for (const auto& spot : bath.soapColliders)
    if (spot) take(*spot);
  for (const auto& spot : bath.activeBathTub->Children()) take(*spot);
  return spots;
}

// Aims the held shower at one foamed spot after another until Done comes.
bool ShowerTheBubbles(PlayerHand& hand) {
  const SceneObject* shower = hand.World().FindObject("Shower");
  const SceneObject* nozzle = shower ? shower->FindChild("ShowerNozzle") : nullptr;
  if (!nozzle) return Fail("the bath has no shower");
  auto done = [] { return gestures::Shown(UiManagerCleaning::instance->doneButton); };
  // The limit is in world time, so it passes only as the hand lets frames run.
  const double until = hand.World().Time().time + kShowerFor;
  while (!done() && hand.World().Time().time < until) {
    const std::vector<Vec3> spots = FoamedSpots();
    // With nothing to aim at, a frame must still pass, or the loop would spin without the world's
    // time or the Done button ever changing.
    if (spots.empty()) hand.Frames(1);
    // Every third spot is visited, so ten foamed spots give stops at 0, 3, 6 and 9. The list is
    // then built anew, and spots passed over move up to other places in it as burst ones drop out.
    for (size_t i = 0; i < spots.size() && !done(); i += 3) {
      // The target keeps the nozzle's own depth; only x and y come from the spot.
      gestures::CarryTo(hand, View(hand), *shower, *nozzle, {spots[i].x, spots[i].y, nozzle->transform.Position().z});
      hand.Frames(1);
    }
  }
  // Ends the touch that SoapTheCat began, whether or not Done came.
  hand.Up();
  return done() || Fail("the bubbles were not all burst");
}

PlayerTable BathPlayer() {
  using namespace soap_bath_phases;
  return {{
      {kSoap, SoapTheCat},
      {kShower, ShowerTheBubbles},
      {kDone, [](PlayerHand& hand) { return hand.Press("DoneButton") || Fail("Done is not there"); }},
  }};
}

ActivityRecord SoapBathRecord() {
  ActivityRecord record;
  record.name = "LoadCleaningScene";
  // The activity needs both its loading template and the cleaning scene itself, so both are
  // registered together.
  record.registerTemplate = [](engine::World& world) {
    RegisterLoadCleaningSceneTemplate(world);
    RegisterCleaningScene(world, scene_index::kCleaningScene);
  };
  record.player = BathPlayer();
  record.ending = BathPhases::kEnding;
  record.ownScene = "CleaningScene";
  return record;
}

const ActivityRegistration registration{SoapBathRecord()};

}  // namespace
