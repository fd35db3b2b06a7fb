/*
 * Puts the tooth cleaning's hints on the canvas; the swipe-up hint is built only while the UI
 * manager holds none, so a repeated call adds no second one.
 */
#include "game/scenes/activities/ToothCleaningPanels.h"

#include "game/core/UIManager.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/activities/PaintPanels.h"

void BuildToothCleaningPanels(engine::SceneObject& canvas, UIManager& ui) {
  RubbingHint(canvas, ui);
  if (!ui.SwipeUpIndication)
    ui.SwipeUpIndication =
        &scenekit::GestureHint(canvas, "SwipeUpIndication", {{0.5f, 0}, {0.5f, 0}, {0, 700}, {220, 220}}, Gesture::Swipe);
}
