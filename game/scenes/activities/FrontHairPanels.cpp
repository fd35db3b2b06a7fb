/*
 * Builds the interface for front-hair cutting and straightening and stores its pieces in the UI
 * manager's fields. Presses go to the manager's own object by handler name, so those strings must
 * match what it answers to. Both builders also ask for the holder that keeps front hair on the
 * cat; whichever runs second finds it already made.
 */
#include "game/scenes/activities/FrontHairPanels.h"

#include "game/core/UIManager.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/activities/FrontHairStage.h"
#include "game/scenes/activities/HairLocks.h"
#include "game/scenes/activities/PaintPanels.h"
#include "game/scenes/art/ToolModels.h"

void BuildHairCuttingPanels(const PanelSite& site) {
  UIManager& ui = site.ui;
  engine::SceneObject& target = ui.Object();
  // The cutters in three colours, as the shop's scissor skins are.
  std::vector<scenekit::Choice> cutters;
  // The choices share one scissors picture and differ in the colour of its body.
  for (const engine::Color colour : {art::palette::Candy, art::palette::Aqua, art::palette::Grape})
    cutters.push_back({"tools/scissors", {{"body", colour}}});
  ui.hairCutterSelectionPanel = &scenekit::ChoicePanel(site.canvas, "hairCutterSelectionPanel", "HairCutter", cutters,
                                                       target, "HairCutterSelection");
  ui.CuttingDone = &scenekit::DoneButton(site.canvas, target, "CuttingDone", "CuttingDonePressed");
  ui.HairCutFrontIndication =
      &scenekit::GestureHint(site.canvas, "HairCutFrontIndication", scenekit::Box::At({0, 560}, {240, 240}),
                             Gesture::Swipe, {-1, 0});
  front_hair::EnsureHolder(site.scene, site.game);
}

void BuildHairStraighteningPanels(const PanelSite& site) {
  UIManager& ui = site.ui;
  engine::SceneObject& target = ui.Object();
  ui.hairBrushToolSelectionPanel_front =
      &scenekit::ChoicePanel(site.canvas, "hairBrushToolSelectionPanel_front", "FrontHairBrush",
                             scenekit::HairBrushChoices(), target, "HairBrushToolSelection_front");
  ui.HairStraighteningDone = &scenekit::DoneButton(site.canvas, target, "HairStraighteningDone",
                                                   "HairstraighteningDonePressed");
  RubbingHint(site.canvas, ui);
  // Asked for here too, so straightening does not depend on the cutting panels having been built
  // first.
  front_hair::EnsureHolder(site.scene, site.game);
  hair_locks::Build(site.game);
}
