/*
 * Enters the eyelash activity in the catalogue through a static object whose record holds its
 * template, panels, press handlers and automatic player. A press goes from its handler through
 * Live to the controller, while the player produces such presses itself, phase by phase.
 */
#include <string>

#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/HandlerChecks.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/EyeLashController.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/EyeLashPanels.h"
#include "game/scenes/activities/EyeLashTemplate.h"

// The eyelashes. Each handler checks what it needs before it changes anything: a press
// that cannot be carried out is an error line and leaves the panel as it was.
namespace {

using handler_checks::PlayClip;

// Null when no eyelash activity is live, which both handlers take as the sign to stop.
EyeLashController* Live(const char* handler) {
  return handler_checks::Live<EyeLashController>(handler, "eyelash activity");
}

void EyeLashSelector(int index) {
  EyeLashController* lashes = Live("EyeLashSelector");
  // Tested here too, ahead of the sound, so an index outside the list makes no click.
  if (!lashes || !lashes->OffersStyle(index)) return;
  PlayClip(&SoundManager::IngameSelectionSound);
  lashes->EyelashSelection(index);
}

void eyelashdonepressed() {
  EyeLashController* lashes = Live("eyelashdonepressed");
  if (!lashes) return;
  PlayClip(&SoundManager::Donebutton);
  lashes->LashSceneEnd();
}

// A style by the seed, the plucking waited out, a touch at the hint, then Done.
PlayerTable EyeLashPlayer() {
  using namespace eyelash_phases;
  // Captured by value below, because the lambdas outlive this function.
  const std::string who = "eyelashes";
  return {{
      {kStyle,
       [who](PlayerHand& hand) {
         const engine::SceneObject* styles = hand.World().FindObject("EyelashesSelectionPanel");
         // Intro shows the panel after 2 s, so a limit of 4 s leaves about 2 s to spare.
         if (!styles || !hand.WaitFor([styles] { return styles->ActiveInHierarchy(); }, 4.0))
           return gestures::GiveUp(who, "the lash styles were never offered");
         // Relies on the panel having one child per style; a pick of 2 presses
         // "EyelashesSelectionPanelPattern2".
         const int pick = hand.Choose(styles->ChildCount());
         return hand.Press("EyelashesSelectionPanelPattern" + std::to_string(pick)) ||
                gestures::GiveUp(who, "no style button");
       }},
      {kPlace,
       [who](PlayerHand& hand) {
         return gestures::PressWhenShown(hand, UIManager::instance->SwipeUpIndication, 3.0) ||
                gestures::GiveUp(who, "the tweezers never asked for the touch");
       }},
      {kDone,
       [who](PlayerHand& hand) {
         return gestures::PressWhenShown(hand, UIManager::instance->EyelashDone, 5.0) ||
                gestures::GiveUp(who, "Done never came");
       }},
  }};
}

// Runs during static initialization. The player's steps read UIManager::instance inside their
// lambdas, so it is not needed until they are played.
const ActivityRegistration registration{[] {
  ActivityRecord record;
  record.name = "EyeLashController";
  record.registerTemplate = [](engine::World& world) { RegisterEyeLashTemplate(world); };
  record.buildPanels = [](const PanelSite& site) { BuildEyeLashPanels(site.canvas, site.ui); };
  record.uiHandlers = {UiPick("EyeLashSelector", EyeLashSelector), UiHandler("eyelashdonepressed", eyelashdonepressed)};
  record.player = EyeLashPlayer();
  record.ending = EyeLashController::kEnding;
  return record;
}()};

}  // namespace
