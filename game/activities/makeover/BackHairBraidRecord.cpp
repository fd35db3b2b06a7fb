/*
 * Enters the braid in the activity catalogue with its template, its panels, its button handlers
 * and a scripted player. The handlers look the controller up at each press and pass the press on
 * to it. The player works through the same phases with a simulated hand and watches the
 * controller's public state, such as BraidDone, to know when to go on.
 */
#include <string>
#include <vector>

#include "engine/debug_log.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/HandlerChecks.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/BackHairBraidController.h"
#include "game/activities/makeover/FrontHairGestures.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/BackHairPanels.h"
#include "game/scenes/activities/BraidTemplate.h"
#include "kits/touch/finger_updater.h"

namespace {

constexpr const char* kName = "BackHairBraidController";

// An ended braid counts as none, so a late press does nothing.
BackHairBraidController* Live(const char* handler) {
  BackHairBraidController* live = handler_checks::Live<BackHairBraidController>(handler, "braid");
  return live && !live->Ended() ? live : nullptr;
}

void BraidPaintSelectindex(int index) {
  engine::DebugLog::Info("braid Selection Button is called ");
  BackHairBraidController* braid = Live("BraidPaintSelectindex");
  // Checked before the sound, so a refused pick makes no noise.
  if (!braid || !handler_checks::InList("BraidPaintSelectindex", index, braid->HairColors.size(), "HairColors")) return;
  handler_checks::PlayClip(&SoundManager::IngameSelectionSound);
  braid->HairPaintSelect(index);
}

void BraidPaintDonePressed() {
  if (BackHairBraidController* braid = Live("BraidPaintDonePressed")) braid->SprayDone();
}

BackHairBraidController& Braid() { return *BackHairBraidController::instance; }

// A quick sideways stroke across the middle of the screen, the way the hint points.
void SwipeSideways(PlayerHand& hand, float way) {
  const engine::Vec2 from{270.0f, 520.0f};
  hand.Down(from);
  hand.Frames(1);
  // Six moves of 40 along x from 270: way 1 ends at 510, way -1 at 30, and y stays at 520.
  for (int step = 1; step <= 6; ++step) hand.MoveTo(from + engine::Vec2(way * 40.0f * static_cast<float>(step), 0.0f));
  hand.Up();
  hand.Frames(2);
}

// Swipes as the hint points until the plait is done; a free colour sprayed on; both Dones.
PlayerTable BraidPlayer() {
  using namespace braid_phases;
  return {{
      {kBraid,
       [](PlayerHand& hand) {
         // Twenty is the limit before giving up. The plait needs one swipe for each picture, so a
         // list of more than twenty would need a higher one.
         for (int swipe = 0; swipe < 20 && !Braid().BraidDone; ++swipe) {
           SwipeSideways(hand, gestures::Shown(UIManager::instance->SwipeRightIndication) ? 1.0f : -1.0f);
           // Longer than the controller's 0.5 s fade, so each picture has settled before the next
           // swipe.
           hand.Seconds(0.6);
         }
         return Braid().BraidDone || gestures::GiveUp(kName, "the plait never finished");
       }},
      {kColourPick,
       [](PlayerHand& hand) {
         return front_hair_gestures::PickFreeColour(hand, *UIManager::instance->BraidPaintPanel, "BraidColour", kName);
       }},
      {kSpray,
       [](PlayerHand& hand) {
         const auto taken = [] {
           const auto* follow = Braid().HairSpray->GetComponent<touch::FingerUpdater>();
           return follow && follow->Enabled();
         };
         // The can is taken 2 s into the phase, so 4 s leaves room to spare.
         if (!hand.WaitFor(taken, 4.0)) return gestures::GiveUp(kName, "the spray never came to hand");
         gestures::Sweep(hand, front_hair_gestures::CloseUp(), *Braid().HairSpray, Braid().HairSprayPainter.Get(),
                         gestures::Zigzag(Braid().PaintSpritePanel->transform.Position()));
         // Done is due 4 s after it was armed, part of which the wait and the sweep have already
         // used.
         return gestures::PressWhenShown(hand, UIManager::instance->BraidSprayDone, 5.0) ||
                gestures::GiveUp(kName, "Done never came");
       }},
      {kKeep, [](PlayerHand& hand) { return front_hair_gestures::PressKeepDone(hand, kName); }},
  }};
}

// The lambda is called on the spot, so the record is filled in and registered during static
// initialisation.
const ActivityRegistration registration{[] {
  ActivityRecord record;
  record.name = kName;
  record.registerTemplate = RegisterBraidTemplate;
  record.buildPanels = BuildBraidPanels;
  // SprayDone passes the second of these names to PressDone, so the two strings must stay the
  // same.
  record.uiHandlers = {UiPick("BraidPaintSelectindex", BraidPaintSelectindex),
                       UiHandler("BraidPaintDonePressed", BraidPaintDonePressed)};
  record.player = BraidPlayer();
  record.ending = BackHairBraidController::kEnding;
  return record;
}()};

}  // namespace
