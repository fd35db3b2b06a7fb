/*
 * Describes the hair wash to the activity catalogue: its template, its panels, the handlers that
 * turn button presses into controller calls, and a scripted player for its phases. The
 * registration object at the end builds the record during static initialisation. The handlers and
 * the player's steps therefore look up the wash and the UI only when they run, since neither has
 * to exist that early. A player step aims its tool through the close-up camera or presses a button
 * by name, and ends through Fail when what it needs does not come.
 */
#include <string>
#include <vector>

#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/grooming/HairCleaningController.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/HairCleaningPanels.h"
#include "game/scenes/activities/HairCleaningTemplate.h"
#include "game/scenes/art/ToolModels.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using gestures::GiveUp;
using gestures::PressWhenShown;
using gestures::Shown;

HairCleaningController& Wash() { return *HairCleaningController::instance; }
UIManager& Ui() { return *UIManager::instance; }

void PlaySelection() {
  Attempt("Selection sound", [] { SoundManager::instance->PlaySingle(SoundManager::instance->IngameSelectionSound); });
}

const engine::Camera& CloseUp() {
  const auto* view = GameController::instance->MainCamera2D->GetComponent<engine::Camera>();
  if (!view) throw engine::MissingObject("the close-up has no camera to aim the tools through");
  return *view;
}

bool Fail(const std::string& why) { return GiveUp("HairCleaningController", why); }

// Gives world positions as they are at the moment of the call. If the holder is not found, the
// list is empty and nothing is thrown.
std::vector<Vec3> Spots() {
  std::vector<Vec3> spots;
  if (const SceneObject* holder = Wash().Object().FindChild("Stage/SpraySpots"))
    for (const auto& spot : holder->Children()) spots.push_back(spot->transform.Position());
  return spots;
}

// The zigzag is laid out from SpritePanel for the dryer, the brush and the can alike, although
// other panels are showing by then. Those panels are expected to lie in the same place.
void RubHair(PlayerHand& hand, const engine::Ref<SceneObject>& tool, const SceneObject* tip) {
  gestures::Sweep(hand, CloseUp(), *tool, tip, gestures::Zigzag(Wash().SpritePanel->transform.Position()));
}

// Rubs with a tool once it is in the hand, then presses the phase's Done button.
bool RubThenDone(PlayerHand& hand, const std::function<bool()>& taken, const engine::Ref<SceneObject>& tool,
                 const SceneObject* tip, const engine::Ref<SceneObject>& done) {
  // The dryer and the can come to hand about two seconds after they appear, so rubbing at once
  // would move nothing.
  if (!hand.WaitFor(taken, 5.0)) return Fail(tool->Name() + " never came to hand");
  RubHair(hand, tool, tip);
  // This limit has to outlast the button's own delay, the longest being the paint's 7 seconds from
  // the pick, part of which has passed by now.
  if (!PressWhenShown(hand, done, 10.0)) return Fail(done->Name() + " never came");
  return true;
}

// The colours a player can pick without watching an ad: those showing no lock.
std::vector<int> FreeColours(engine::World& world) {
  std::vector<int> free;
  for (int i = 0; i < Ui().HairPaintPanel->ChildCount(); ++i) {
    // The child count only bounds the search. A colour is free if its button exists and its lock
    // is either absent or not showing.
    const SceneObject* lock = world.FindObject("AdIcon" + std::to_string(i));
    if (world.FindObject("HairColour" + std::to_string(i)) && !(lock && lock->ActiveInHierarchy())) free.push_back(i);
  }
  return free;
}

// Cap has no row, because it ends on the DryhairApply signal and not on a touch.
PlayerTable HairWashPlayer() {
  using namespace hair_wash_phases;
  return {{
      {kSpray,
       [](PlayerHand& hand) {
         // The condition is true from EnterSpray until Delayer, the time in which the bottle
         // answers to touches.
         gestures::Sweep(hand, CloseUp(), *Wash().spraybottle, Wash().spraybottle->FindChild("Nozzle"), Spots(),
                         [] { return Wash().SprayActive; });
         return true;
       }},
      {kRinse,
       [](PlayerHand& hand) {
         // The places are gathered when the step runs, so the sweep goes to where the bubbles are
         // at that moment.
         std::vector<Vec3> bubbles;
         for (const auto& bubble : Wash().Bubbles) bubbles.push_back(bubble->transform.Position());
         gestures::Sweep(hand, CloseUp(), *Wash().MainRemover, Wash().MainRemover->FindChild("Rinse"), bubbles,
                         [] { return Wash().removeractive; });
         return true;
       }},
      {kDry,
       [](PlayerHand& hand) {
         return RubThenDone(hand, [] { return Wash().HairDrying; }, Wash().Dryer,
                            Wash().Dryer->FindChild("DryerBrush"), Ui().DryerDone);
       }},
      {kBrushPick,
       [](PlayerHand& hand) {
         // Fail is reached only if the press did not succeed, and its result then becomes the
         // result of the step.
         return hand.Press("StylingBrush" + std::to_string(hand.Choose(art::kToolModelVariants))) ||
                Fail("no brushes were offered");
       }},
      {kStyle,
       [](PlayerHand& hand) {
         return RubThenDone(hand, [] { return Wash().HairStraightening; }, Wash().StylingBrush,
                            Wash().StylePainter.Get(), Ui().StylingDone);
       }},
      {kColourPick,
       [](PlayerHand& hand) {
         const std::vector<int> colours = FreeColours(hand.World());
         // Must come before the choice below, which would have nothing to choose from in an empty
         // list.
         if (colours.empty()) return Fail("every colour is locked");
         // The choice is a place in the list, not a colour number: with colours 0, 3 and 5 free,
         // place 1 presses HairColour3.
         const int colour = colours[static_cast<size_t>(hand.Choose(static_cast<int>(colours.size())))];
         return hand.Press("HairColour" + std::to_string(colour)) || Fail("the colour button is not there");
       }},
      {kPaint,
       [](PlayerHand& hand) {
         return RubThenDone(hand, [] { return Wash().HairPainting; }, Wash().HairSpray, Wash().HairSprayPainter.Get(),
                            Ui().SprayDone);
       }},
  }};
}

ActivityRecord HairWashRecord() {
  ActivityRecord record;
  record.name = "HairCleaningController";
  record.registerTemplate = RegisterHairCleaningTemplate;
  record.buildPanels = [](const PanelSite& site) { BuildHairCleaningPanels(site.scene, site.canvas, site.ui, site.game); };
  // The two picks play the selection sound before they call the controller; the Done presses go
  // straight to it, and the controller decides whether they count.
  record.uiHandlers = {
      UiHandler("DryerDonePressed", [] { Wash().dryerEnd(); }),
      UiPick("HairBrushToolSelection_styling",
             [](int index) {
               PlaySelection();
               Wash().HairBrushSelection(index);
             }),
      UiHandler("StylingDonePressed", [] { Wash().StylingDOne(); }),
      UiPick("HairPaintSelectindex",
             [](int index) {
               PlaySelection();
               Wash().HairPaintSelect(index);
             }),
      UiHandler("HairPaintDonePressed", [] { Wash().SprayDone(); }),
  };
  record.player = HairWashPlayer();
  record.ending = HairCleaningController::kEnding;
  return record;
}

const ActivityRegistration registration{HairWashRecord()};

}  // namespace
