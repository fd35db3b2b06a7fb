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

FaceStencilController& Face() { return *FaceStencilController::instance; }
StencilsExtendedController& Eyes() { return *StencilsExtendedController::instance; }
Vec3 FaceCentre() { return GameController::instance->FACE2->transform.Position(); }

bool PressComplete(PlayerHand& hand, const char* activity) {
  return gestures::PressWhenShown(hand, UIManager::instance->StencilActivityComplete, 5.0) ||
         gestures::GiveUp(activity, "the complete button never came");
}

PlayerTable FacePlayer() {
  using namespace face_stencil_phases;
  constexpr const char* kName = "FaceStencilController";
  return {{
      {kSpray,
       [](PlayerHand& hand) {
         if (!stencil_gestures::WorkAcross(
                 hand, kName, [] { return FaceStencilController::instance && Face().StickerPaint; }, Face().painter,
                 Face().paintspherepainter, FaceCentre(), 0.9f))
           return false;
         return gestures::PressWhenShown(hand, Face().nextStencil, 8.0) || gestures::GiveUp(kName, "Next never came");
       }},
      {kPeel,
       [](PlayerHand& hand) {
         return stencil_gestures::PeelOff(hand, kName,
                                          [] { return FaceStencilController::instance && Face().stickerblend; });
       }},
      {kComplete, [](PlayerHand& hand) { return PressComplete(hand, kName); }},
  }};
}

PlayerTable EyePlayer() {
  using namespace eye_stencil_phases;
  constexpr const char* kName = "StencilsExtendedController";
  return {{
      {kPaint,
       [](PlayerHand& hand) {
         if (!stencil_gestures::WorkAcross(
                 hand, kName, [] { return StencilsExtendedController::instance && Eyes().StickerPaint; },
                 Eyes().painter, Eyes().paintspherepainter, Eyes().stickerparent->transform.Position(), 0.35f))
           return false;
         return gestures::PressWhenShown(hand, Eyes().nextStencil, 8.0) || gestures::GiveUp(kName, "Next never came");
       }},
      {kPeel,
       [](PlayerHand& hand) {
         return stencil_gestures::PeelOff(hand, kName,
                                          [] { return StencilsExtendedController::instance && Eyes().stickerblend; });
       }},
      {kComplete, [](PlayerHand& hand) { return PressComplete(hand, kName); }},
  }};
}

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
  record.player = FacePlayer();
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
  record.player = EyePlayer();
  record.ending = StencilsExtendedController::kEnding;
  return record;
}()};

}  // namespace
