/*
 * Registers the face painting with its template, panels, button handlers, scripted player and
 * ending. Both handlers find the live controller, play the button sound and pass the press on. The
 * scripted player follows the controller's three phases by the same names and uses the real
 * buttons and a real tap.
 */
#include <string>

#include "engine/camera.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/HandlerChecks.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/FacePaintingController.h"
#include "game/core/GameController.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/FacePaintingPanels.h"
#include "game/scenes/activities/FacePaintingTemplate.h"

// The face painting. Each handler checks what it needs before it changes anything: a
// press that cannot be carried out is an error line and leaves the panel as it was.
namespace {

FacePaintingController* Live(const char* handler) {
  return handler_checks::Live<FacePaintingController>(handler, "face painting");
}

void ButtonSound() { handler_checks::PlayClip(&SoundManager::btnsound); }

void FacePaintSelect(int index) {
  FacePaintingController* painting = Live("FacePaintSelect");
  // FacePaintSelector checks the index again; asking here first keeps a refused press from making
  // a sound.
  if (!painting || !painting->OffersColour(index)) return;
  ButtonSound();
  painting->FacePaintSelector(index);
}

void FacePaintDonePressed() {
  FacePaintingController* painting = Live("FacePaintDonePressed");
  if (!painting) return;
  ButtonSound();
  painting->NextButton();
}

// A colour picked by the seed, one tap on the middle of the face, then Done.
PlayerTable FacePaintingPlayer() {
  using namespace face_painting_phases;
  const std::string who = "face painting";
  return {{
      {kPick,
       [who](PlayerHand& hand) {
         const engine::SceneObject* colours = hand.World().FindObject("FacePaintingPanel");
         // The panel can exist while still hidden, as Intro shows it only after 2 s, so the player
         // waits up to 4 s for it to be active.
         if (!colours || !hand.WaitFor([colours] { return colours->ActiveInHierarchy(); }, 4.0))
           return gestures::GiveUp(who, "the face colours were never offered");
         // The number completes the button's name: pick 2 presses FacePaintingPanelPattern2.
         const int pick = hand.Choose(colours->ChildCount());
         return hand.Press("FacePaintingPanelPattern" + std::to_string(pick)) || gestures::GiveUp(who, "no colour button");
       }},
      {kTap,
       [who](PlayerHand& hand) {
         const engine::Camera* camera = engine::Camera::Main(hand.World());
         if (!camera) return gestures::GiveUp(who, "no camera to see the face through");
         // The face's position is projected through the main camera, the same one CastClickRay
         // sends its ray through, so the ray passes through that position.
         hand.Down(engine::Vec2(camera->WorldToScreenPoint(GameController::instance->FACE2->transform.Position())));
         // A frame has to pass while the finger is down, so that StepPhase can see the touch
         // begin.
         hand.Frames(1);
         hand.Up();
         hand.Frames(1);
         return true;
       }},
      {kDone,
       [who](PlayerHand& hand) {
         // The controller holds Done back for 2 s after the tap, which fits within this limit of 5
         // s.
         return gestures::PressWhenShown(hand, UIManager::instance->FacePaintDone, 5.0) ||
                gestures::GiveUp(who, "Done never came");
       }},
  }};
}

const ActivityRegistration registration{[] {
  ActivityRecord record;
  record.name = "FacePaintingController";
  record.registerTemplate = [](engine::World& world) { RegisterFacePaintingTemplate(world); };
  record.buildPanels = [](const PanelSite& site) { BuildFacePaintingPanels(site.canvas, site.ui, site.game); };
  record.uiHandlers = {UiPick("FacePaintSelect", FacePaintSelect), UiHandler("FacePaintDonePressed", FacePaintDonePressed)};
  record.player = FacePaintingPlayer();
  record.ending = FacePaintingController::kEnding;
  return record;
}()};

}  // namespace
