/*
 * Puts the pimples on the cat's face, then the Done button and the two hints on the canvas.
 * Without a pimples holder it only logs an error, and the interface is still built.
 */
#include "game/scenes/activities/PimplePanels.h"

#include "engine/debug_log.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/activities/FacePaintingPanels.h"
#include "game/scenes/activities/PimpleParts.h"
#include "game/scenes/activities/StencilPanels.h"

void BuildPimplePanels(engine::SceneObject& canvas, UIManager& ui, GameController& game) {
  if (game.pimples) AddPimples(*game.pimples);
  else engine::DebugLog::Error("Pimple removal: the cat has no pimples holder; there is nothing to pop");
  ui.PipmpleRemovingDone = &scenekit::DoneButton(canvas, ui.Object(), "PipmpleRemovingDone", "PipmpleRemoveDone");
  ui.pimpleIndication = &TappingHint(canvas, "pimpleIndication");
  BuildPeelHint(canvas, ui);
}
