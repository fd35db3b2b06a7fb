/*
 * Adds the two stencil Next buttons, each naming the handler its press calls on the interface's
 * own object, and then the swipe hint.
 */
#include "game/scenes/activities/StencilPanels.h"

#include "game/scenes/SceneKit.h"

void BuildStencilPanels(engine::SceneObject& canvas, UIManager& ui) {
  engine::SceneObject& target = ui.Object();
  ui.FaceStencilNextButton = &scenekit::NextButton(canvas, target, "FaceStencilNextButton", "FaceStencilNextPressed");
  ui.StencilNextButton = &scenekit::NextButton(canvas, target, "StencilNextButton", "StencilNextPressed");
  BuildPeelHint(canvas, ui);
}

void BuildPeelHint(engine::SceneObject& canvas, UIManager& ui) {
  // A hint that is already set is kept, so activities can call this in any order without adding a
  // second.
  if (!ui.SwipeRightIndication)
    ui.SwipeRightIndication = &scenekit::GestureHint(canvas, "SwipeRightIndication",
                                                     {{0.5f, 0}, {0.5f, 0}, {0, 700}, {240, 240}}, Gesture::Swipe, {1, 0});
}
