#include "game/scenes/activities/FrontHairPanels.h"

#include "game/core/UIManager.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/activities/FrontHairStage.h"
#include "game/scenes/activities/PaintPanels.h"
#include "game/scenes/art/ToolModels.h"

void BuildHairCuttingPanels(const PanelSite& site) {
  UIManager& ui = site.ui;
  engine::SceneObject& target = ui.Object();
  ui.hairCutterSelectionPanel = &scenekit::ChoicePanel(site.canvas, "hairCutterSelectionPanel", "HairCutter",
                                                       "SCISSORS ", art::kToolModelVariants, target,
                                                       "HairCutterSelection");
  ui.CuttingDone = &scenekit::DoneButton(site.canvas, target, "CuttingDone", "CuttingDonePressed");
  ui.HairCutFrontIndication =
      &scenekit::Hint(site.canvas, "HairCutFrontIndication", "<< SWIPE", scenekit::Box::At({0, 560}, {360, 160}));
  front_hair::EnsureHolder(site.scene, site.game);
}

void BuildHairStraighteningPanels(const PanelSite& site) {
  UIManager& ui = site.ui;
  engine::SceneObject& target = ui.Object();
  ui.hairBrushToolSelectionPanel_front = &scenekit::ChoicePanel(
      site.canvas, "hairBrushToolSelectionPanel_front", "FrontHairBrush", "BRUSH ", art::kToolModelVariants, target,
      "HairBrushToolSelection_front");
  ui.HairStraighteningDone = &scenekit::DoneButton(site.canvas, target, "HairStraighteningDone",
                                                   "HairstraighteningDonePressed");
  RubbingHint(site.canvas, ui);
  front_hair::EnsureHolder(site.scene, site.game);
}
