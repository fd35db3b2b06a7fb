#include <string>
#include <vector>

#include "engine/camera.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/HandlerChecks.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/BlushController.h"
#include "game/activities/makeover/EyePaintingGestures.h"
#include "game/core/GameController.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/BlushArt.h"
#include "game/scenes/activities/BlushPanels.h"
#include "game/scenes/activities/BlushTemplate.h"

// The blush. Each handler checks what it needs before it changes anything: a press that
// cannot be carried out is an error line and leaves the panel as it was.
namespace {

using engine::Vec3;

BlushController* Live(const char* handler) { return handler_checks::Live<BlushController>(handler, "blush"); }

void DoneSound() { handler_checks::PlayClip(&SoundManager::Donebutton); }

void BlushSelection(int index) {
  BlushController* blush = Live("BlushSelection");
  if (!blush || !blush->OffersPattern(index)) return;
  DoneSound();
  blush->SelectBlushTexture(index);
}

void BlusherToolSelection(int index) {
  if (BlushController* blush = Live("BlusherToolSelection")) blush->BlusherToolSelection(index);
}

void blushDoneButton() {
  BlushController* blush = Live("blushDoneButton");
  if (!blush) return;
  DoneSound();
  blush->BlushDone();
}

// Up and down over a cheek, a little to either side, so the bristles bend both ways.
std::vector<Vec3> UpAndDown(Vec3 cheek) {
  std::vector<Vec3> stroke;
  for (int pass = 0; pass < 4; ++pass) {
    const float x = 0.15f * static_cast<float>(pass % 2 == 0 ? -1 : 1);
    for (int step = 0; step <= 6; ++step) {
      const float y = 0.5f - static_cast<float>(step) / 6.0f;
      stroke.push_back(cheek + Vec3(x, pass % 2 == 0 ? y : -y, 0.0f));
    }
  }
  return stroke;
}

// A picker for a panel of buttons: one of them, by the seed.
PhaseGesture PickFrom(const char* phase, std::string panel) {
  return {phase, [panel](PlayerHand& hand) {
            const engine::SceneObject* buttons = hand.World().FindObject(panel);
            if (!buttons || !hand.WaitFor([buttons] { return buttons->ActiveInHierarchy(); }, 4.0))
              return gestures::GiveUp("blush", panel + " was never offered");
            const int pick = hand.Choose(buttons->ChildCount());
            return hand.Press(panel + "Pattern" + std::to_string(pick)) || gestures::GiveUp("blush", "no button in " + panel);
          }};
}

// A pattern and a brush by the seed, both cheeks rubbed up and down, then Done.
PlayerTable BlushPlayer() {
  using namespace blush_phases;
  return {{
      PickFrom(kPattern, "blushSelectionPanel"),
      PickFrom(kTool, "blushToolSelectionPanel"),
      {kBlush,
       [](PlayerHand& hand) {
         const auto ready = [] { return BlushController::instance && BlushController::instance->painterenable; };
         if (!hand.WaitFor(ready, 3.0)) return gestures::GiveUp("blush", "the brush never came");
         const BlushController& blush = *BlushController::instance;
         const engine::Camera* camera = engine::Camera::Main(hand.World());
         const GameController* game = GameController::instance.Get();
         if (!camera || !game || !game->FACE) return gestures::GiveUp("blush", "no face to rub through the camera");
         for (const float u : blush_art::kCheekU)
           gestures::Sweep(hand, *camera, *blush.Painter, blush.PAINT.Get(),
                           UpAndDown(PointOnFace(*game->FACE, u, blush_art::kCheekV)));
         return gestures::PressWhenShown(hand, UIManager::instance->blushDone, 5.0) ||
                gestures::GiveUp("blush", "Done never came");
       }},
  }};
}

const ActivityRegistration registration{[] {
  ActivityRecord record;
  record.name = "BlushController";
  record.registerTemplate = [](engine::World& world) { RegisterBlushTemplate(world); };
  record.buildPanels = [](const PanelSite& site) { BuildBlushPanels(site.canvas, site.ui); };
  record.uiHandlers = {UiPick("BlushSelection", BlushSelection), UiPick("BlusherToolSelection", BlusherToolSelection),
                       UiHandler("blushDoneButton", blushDoneButton)};
  record.player = BlushPlayer();
  record.ending = BlushController::kEnding;
  return record;
}()};

}  // namespace
