/*
 * Enters the back-hair activity in the catalogue with its template, panels, button handlers and a
 * scripted player that can work through it. The handlers find the running controller through Live
 * and pass the press on. The player's table uses the controller's own phase names; in the working
 * phases it waits for the tool, sweeps it over the hair and presses Done. Registration runs during
 * static initialisation, so scene objects and singletons may be read only inside the handlers and
 * the player's lambdas, which run later.
 */
#include <string>
#include <vector>

#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/HandlerChecks.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/BacKHairsActivityController.h"
#include "game/activities/makeover/FrontHairGestures.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/BackHairPanels.h"
#include "game/scenes/activities/BackHairTemplate.h"
#include "kits/touch/selectable.h"

namespace {

constexpr const char* kName = "BacKHairsActivityController";

// Gives null for an activity that has ended as well as for a missing one, so a late press does
// nothing.
BacKHairsActivityController* Live(const char* handler) {
  BacKHairsActivityController* live = handler_checks::Live<BacKHairsActivityController>(handler, "back-hair activity");
  return live && !live->Ended() ? live : nullptr;
}

void HairBrushToolSelection_Back(int index) {
  BacKHairsActivityController* hair = Live("HairBrushToolSelection_Back");
  if (!hair) return;
  handler_checks::PlayClip(&SoundManager::IngameSelectionSound);
  hair->HairBrushSelection(index);
}

void BackHairstraighteningDonePressed() {
  if (BacKHairsActivityController* hair = Live("BackHairstraighteningDonePressed")) hair->HairStraighteningDone();
}

void BackCuttingDonePressed() {
  BacKHairsActivityController* hair = Live("BackCuttingDonePressed");
  if (!hair) return;
  handler_checks::PlayClip(&SoundManager::Donebutton);
  hair->HairCuttingDone();
}

void BackHairPaintSelectindex(int index) {
  BacKHairsActivityController* hair = Live("BackHairPaintSelectindex");
  // Refuses a bad index before the sound is played; HairPaintSelect checks again, there against
  // HairSprays too.
  if (!hair || !handler_checks::InList("BackHairPaintSelectindex", index, hair->HairColors.size(), "HairColors")) return;
  handler_checks::PlayClip(&SoundManager::IngameSelectionSound);
  hair->HairPaintSelect(index);
}

void BackHairPaintDonePressed() {
  if (BacKHairsActivityController* hair = Live("BackHairPaintDonePressed")) hair->SprayDone();
}

// For the player's steps, which expect a running activity; unlike Live, it does not test for one.
BacKHairsActivityController& Hair() { return *BacKHairsActivityController::instance; }

// Sees the selection made by the controller's Hold. A missing tool, or one without a Selectable,
// counts as not taken.
bool Taken(const engine::Ref<engine::SceneObject>& tool) {
  const auto* selectable = tool ? tool->GetComponent<touch::Selectable>() : nullptr;
  return selectable && selectable->IsSelected();
}

const engine::SceneObject* TipOf(const engine::SceneObject& tool, const char* name) { return tool.FindChild(name); }

// The colours a player can pick without watching an ad: those whose lock does not show.
// A brush by the seed, the tangles combed out, Done; strokes to the left with the
// scissors until their clip offers Done; a free colour sprayed on, Done; the last Done.
PlayerTable BackHairPlayer() {
  using namespace back_hair_phases;
  return {{
      {kBrush,
       [](PlayerHand& hand) {
         if (!front_hair_gestures::PickFrom(hand, UIManager::instance->hairBrushToolSelectionPanel_back, "BackHairBrush", kName))
           return false;
         if (!hand.WaitFor([] { return Taken(Hair().HairBrush); }, 3.0))
           return gestures::GiveUp(kName, "the brush never came to hand");
         // The brush is selected at once but slides for 3 s; waiting that out lets the sweep start
         // from a brush at rest.
         hand.Seconds(3.0);
         gestures::Sweep(hand, front_hair_gestures::CloseUp(), *Hair().HairBrush, TipOf(*Hair().HairBrush, "Bristles"),
                         gestures::Zigzag(Hair().SpritePlane->transform.Position()));
         // The 14 s outlast the 13 s of kStraighteningDoneAfter. GiveUp is reached only if the
         // press fails.
         return gestures::PressWhenShown(hand, UIManager::instance->BackHairStraighteningDone, 14.0) ||
                gestures::GiveUp(kName, "Done never came");
       }},
      {kCut,
       [](PlayerHand& hand) {
         if (!hand.WaitFor([] { return Taken(Hair().CuttingScissor); }, 3.0))
           return gestures::GiveUp(kName, "the scissors never came to hand");
         // The time the scissors take to slide in.
         hand.Seconds(2.0);
         const auto notOffered = [] { return !gestures::Shown(UIManager::instance->BackCuttingDone); };
         // Done depends on how long the scissors are held, not on the hair covered, so the
         // leftward rows are repeated until the button shows. Forty rounds are the limit, which
         // keeps a clip that does not finish from holding the player here forever.
         for (int stroke = 0; stroke < 40 && notOffered(); ++stroke)
           gestures::Sweep(hand, front_hair_gestures::CloseUp(), *Hair().CuttingScissor,
                           TipOf(*Hair().CuttingScissor, "ScissorTip"),
                           front_hair_gestures::LeftwardRows(*Hair().CuttingSpritePlane), notOffered);
         return gestures::PressWhenShown(hand, UIManager::instance->BackCuttingDone, 3.0) ||
                gestures::GiveUp(kName, "the scissors never offered Done");
       }},
      {kColourPick,
       [](PlayerHand& hand) {
         return front_hair_gestures::PickFreeColour(hand, *UIManager::instance->BackHairPaintPanel, "BackHairColour", kName);
       }},
      {kSpray,
       [](PlayerHand& hand) {
         // Waits for the flag as well as the can, since SprayActivator raises HairPainting before
         // it takes the can.
         if (!hand.WaitFor([] { return Hair().HairPainting && Taken(Hair().HairSpray); }, 3.0))
           return gestures::GiveUp(kName, "the spray never came to hand");
         // Matches kCanInSeconds, the can's slide.
         hand.Seconds(2.0);
         gestures::Sweep(hand, front_hair_gestures::CloseUp(), *Hair().HairSpray, Hair().HairSprayPainter.Get(),
                         gestures::Zigzag(Hair().PaintSpritePanel->transform.Position()));
         // The 5 s leave room for the 2 s delay that SprayActivator armed.
         return gestures::PressWhenShown(hand, UIManager::instance->BackSprayDone, 5.0) ||
                gestures::GiveUp(kName, "Done never came");
       }},
      {kKeep, [](PlayerHand& hand) { return front_hair_gestures::PressKeepDone(hand, kName); }},
  }};
}

const ActivityRegistration registration{[] {
  ActivityRecord record;
  record.name = kName;
  record.registerTemplate = RegisterBackHairTemplate;
  record.buildPanels = BuildBackHairPanels;
  // UiPick wraps the handlers that take an index, UiHandler those that take none.
  record.uiHandlers = {UiPick("HairBrushToolSelection_Back", HairBrushToolSelection_Back),
                       UiHandler("BackHairstraighteningDonePressed", BackHairstraighteningDonePressed),
                       UiHandler("BackCuttingDonePressed", BackCuttingDonePressed),
                       UiPick("BackHairPaintSelectindex", BackHairPaintSelectindex),
                       UiHandler("BackHairPaintDonePressed", BackHairPaintDonePressed)};
  record.player = BackHairPlayer();
  // The same constant that Wake gives to SetPhases, so catalogue and activity agree on the ending.
  record.ending = BacKHairsActivityController::kEnding;
  return record;
}()};

}  // namespace
