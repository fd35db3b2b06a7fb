/*
 * Turns raw pointer input into scene touches. Where a press begins decides the whole touch, and
 * onScene_ carries that decision until release.
 */
#include "game/activities/makeover/SceneFinger.h"

SceneTouch SceneFinger::Read(const engine::InputState& input) {
  SceneTouch touch;
  if (input.PointerDown()) {
    onScene_ = !input.PointerOverUI();
    touch.began = onScene_;
  }
  if (!onScene_) return touch;
  touch.held = input.PointerHeld();
  touch.movedX = input.Axis("Mouse X");
  touch.movedY = input.Axis("Mouse Y");
  if (input.PointerUp()) {
    touch.ended = true;
    onScene_ = false;
  }
  return touch;
}
