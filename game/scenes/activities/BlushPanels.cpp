/*
 * Builds the blush's on-screen controls on the canvas and stores both panels and the Done button
 * in the UIManager, whose own object is passed along as their target.
 */
#include "game/scenes/activities/BlushPanels.h"

#include "engine/ui_image.h"
#include "game/core/UIManager.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/activities/BlushArt.h"
#include "game/scenes/activities/PaintPanels.h"

void BuildBlushPanels(engine::SceneObject& canvas, UIManager& ui) {
  engine::SceneObject& target = ui.Object();
  // No face is given for these button pictures, whereas the activity's template draws its patterns
  // for the face shown at that moment.
  ui.blushSelectionPanel =
      &PatternPanel(canvas, target, "blushSelectionPanel", "BlushSelection", blush_art::BlushPatterns(nullptr));
  engine::SceneObject& tools =
      PatternPanel(canvas, target, "blushToolSelectionPanel", "BlusherToolSelection", blush_art::BrushPictures());
  // The brushes are tall: each stands in its button as drawn.
  for (const auto& button : tools.Children()) button->GetComponent<engine::Image>()->preserveAspect = true;
  ui.blushToolSelectionPanel = &tools;
  ui.blushDone = &scenekit::DoneButton(canvas, target, "blushDone", "blushDoneButton");
  RubbingHint(canvas, ui);
}
