/*
 * Builds the lash style panel, the hint and the Done button, and stores them in the UIManager for
 * use during the activity.
 */
#include "game/scenes/activities/EyeLashPanels.h"

#include "engine/ui_image.h"
#include "game/core/UIManager.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/activities/EyeLashArt.h"
#include "game/scenes/activities/FacePaintingPanels.h"
#include "game/scenes/activities/PaintPanels.h"

void BuildEyeLashPanels(engine::SceneObject& canvas, UIManager& ui) {
  engine::SceneObject& target = ui.Object();
  // The activity takes its textures from the same list, so a button's position is also its style's
  // index; inserting or reordering styles moves both.
  engine::SceneObject& styles =
      PatternPanel(canvas, target, "EyelashesSelectionPanel", "EyeLashSelector", eyelash_art::LashStyles());
  // The lashes are wide: each lies in its button as drawn.
  for (const auto& button : styles.Children()) button->GetComponent<engine::Image>()->preserveAspect = true;
  ui.EyelashesSelectionPanel = &styles;
  ui.SwipeUpIndication = &TappingHint(canvas, "SwipeUpIndication");
  ui.EyelashDone = &scenekit::DoneButton(canvas, target, "EyelashDone", "eyelashdonepressed");
}
