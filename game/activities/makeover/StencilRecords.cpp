#include "engine/debug_log.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/FaceStencilController.h"
#include "game/activities/makeover/StencilGestures.h"
#include "game/activities/makeover/StencilsExtendedController.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/EyeStencilTemplate.h"
#include "game/scenes/activities/FaceStencilTemplate.h"
#include "game/scenes/activities/StencilFaceParts.h"
#include "game/scenes/activities/StencilPanels.h"

// The face stencils and the eye-area stencils. Neither Next plays a sound of its own:
// the activity's next step clicks.
namespace {

using engine::Vec3;

template <class Activity>
Activity* Live(const char* handler, const char* activity) {
  Activity* live = Activity::instance.Get();
  if (!live) engine::DebugLog::Error(std::string(handler) + ": there is no " + activity + " to take it");
  return live;
}

// Both stencil activities are played alike: for each stencil the tool works across the
// sheet and Next is pressed, then a held finger peels the sheet, and at last the complete
// button is pressed.
template <class Activity>
PlayerTable StencilPlayer(std::string name, const char* work, const char* peel, const char* complete, float rowsApart,
                          Vec3 (*centre)()) {
  auto live = [] { return Activity::instance.Get(); };
  return {{
      {work,
       [=](PlayerHand& hand) {
         if (!stencil_gestures::WorkAcross(
                 hand, name, [live] { return live() && live()->StickerPaint; }, live()->painter,
                 live()->paintspherepainter, centre(), rowsApart))
           return false;
         return gestures::PressWhenShown(hand, live()->nextStencil, 8.0) || gestures::GiveUp(name, "Next never came");
       }},
      {peel,
       [=](PlayerHand& hand) {
         return stencil_gestures::PeelOff(hand, name, [live] { return live() && live()->stickerblend; });
       }},
      {complete,
       [=](PlayerHand& hand) {
         return gestures::PressWhenShown(hand, UIManager::instance->StencilActivityComplete, 5.0) ||
                gestures::GiveUp(name, "the complete button never came");
       }},
  }};
}

Vec3 FaceCentre() { return GameController::instance->FACE2->transform.Position(); }
Vec3 EyesCentre() { return StencilsExtendedController::instance->stickerparent->transform.Position(); }

// The face stencils' record also builds what both share: the Next buttons, the swipe
// hint and the cat's stencil parts.
const ActivityRegistration face{[] {
  ActivityRecord record;
  record.name = "FaceStencilController";
  record.registerTemplate = [](engine::World& world) { RegisterFaceStencilTemplate(world); };
  record.buildPanels = [](const PanelSite& site) {
    BuildStencilFaceParts(site.game);
    BuildStencilPanels(site.canvas, site.ui);
  };
  record.uiHandlers = {UiHandler("FaceStencilNextPressed", [] {
    if (auto* stencils = Live<FaceStencilController>("FaceStencilNextPressed", "face stencil")) stencils->nextblendbutton();
  })};
  using namespace face_stencil_phases;
  record.player = StencilPlayer<FaceStencilController>(record.name, kSpray, kPeel, kComplete, 0.9f, FaceCentre);
  record.ending = FaceStencilController::kEnding;
  return record;
}()};

const ActivityRegistration eyes{[] {
  ActivityRecord record;
  record.name = "StencilsExtendedController";
  record.registerTemplate = [](engine::World& world) { RegisterEyeStencilTemplate(world); };
  record.uiHandlers = {UiHandler("StencilNextPressed", [] {
    if (auto* stencils = Live<StencilsExtendedController>("StencilNextPressed", "eye stencil")) stencils->NextBlendButton();
  })};
  using namespace eye_stencil_phases;
  record.player = StencilPlayer<StencilsExtendedController>(record.name, kPaint, kPeel, kComplete, 0.35f,
                                                            EyesCentre);
  record.ending = StencilsExtendedController::kEnding;
  return record;
}()};

}  // namespace
