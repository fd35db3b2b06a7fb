/*
 * Creates the back-hair activities' panels, Done buttons and gesture hints on the site's canvas
 * and keeps pointers to them in the UIManager. The panels and buttons are given the manager's own
 * object as target, along with a handler name. Both entry points also ask for the shared swipe
 * hint and hair holder, which are made once whichever runs first.
 */
#include "game/scenes/activities/BackHairPanels.h"

#include "game/core/UIManager.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/activities/BackHairStage.h"
#include "game/scenes/activities/HairCleaningPanels.h"
#include "game/scenes/activities/StencilPanels.h"

namespace {

// The swipe hint and the holder; whichever activity is built first makes them.
void BuildSharedPanels(const PanelSite& site) {
  UIManager& ui = site.ui;
  // The pointer doubles as the made-once mark. Without the test the second activity would add
  // another hint and the manager would lose the first.
  if (!ui.SwipeLeftIndication)
    ui.SwipeLeftIndication = &scenekit::GestureHint(site.canvas, "SwipeLeftIndication",
                                                    {{0.5f, 0}, {0.5f, 0}, {0, 700}, {240, 240}}, Gesture::Swipe, {-1, 0});
  // Needs no test here, as EnsureHolder looks at the game's own pointer.
  back_hair::EnsureHolder(site.scene, site.game);
}

}  // namespace

// Only the shared part tests for an earlier build, so this is to run once per UIManager.
void BuildBackHairPanels(const PanelSite& site) {
  UIManager& ui = site.ui;
  engine::SceneObject& canvas = site.canvas;
  engine::SceneObject& target = ui.Object();
  ui.hairBrushToolSelectionPanel_back = &scenekit::ChoicePanel(canvas, "hairBrushToolSelectionPanel_back", "BackHairBrush",
                                                               scenekit::HairBrushChoices(), target,
                                                               "HairBrushToolSelection_Back");
  ui.BackHairStraighteningDone =
      &scenekit::DoneButton(canvas, target, "BackHairStraighteningDone", "BackHairstraighteningDonePressed");
  ui.BackCuttingDone = &scenekit::DoneButton(canvas, target, "BackCuttingDone", "BackCuttingDonePressed");
  ui.BackHairPaintPanel =
      &SprayColourPanel(canvas, target, "BackHairPaintPanel", "BackHairColour", "BackHairPaintSelectindex");
  ui.BackSprayDone = &scenekit::DoneButton(canvas, target, "BackSprayDone", "BackHairPaintDonePressed");
  BuildSharedPanels(site);
  ui.HairCutBackIndication = &scenekit::GestureHint(canvas, "HairCutBackIndication",
                                                    scenekit::Box::At({0, 560}, {240, 240}), Gesture::Swipe, {-1, 0});
}

void BuildBraidPanels(const PanelSite& site) {
  UIManager& ui = site.ui;
  engine::SceneObject& target = ui.Object();
  // The braid has its own handler names, which keeps its colour picks and Done press apart from
  // the back-hair spray's.
  ui.BraidPaintPanel = &SprayColourPanel(site.canvas, target, "BraidPaintPanel", "BraidColour", "BraidPaintSelectindex");
  ui.BraidSprayDone = &scenekit::DoneButton(site.canvas, target, "BraidSprayDone", "BraidPaintDonePressed");
  BuildPeelHint(site.canvas, ui);
  BuildSharedPanels(site);
}
