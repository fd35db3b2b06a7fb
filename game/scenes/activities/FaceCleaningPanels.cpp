/*
 * Creates the wash's bar and button under the canvas and leaves pointers to them in the UIManager,
 * whose own object is also the button's target. The bar starts with no fill and the button hidden.
 */
#include "game/scenes/activities/FaceCleaningPanels.h"

#include "game/scenes/SceneKit.h"
#include "game/scenes/art/Palette.h"

namespace {
using engine::SceneObject;
using scenekit::Box;
}  // namespace

void BuildFaceCleaningPanels(SceneObject& canvas, UIManager& ui) {
  namespace palette = art::palette;
  SceneObject& bar = scenekit::Panel(canvas, "ProgressBar", {{0.5f, 1}, {0.5f, 1}, {0, -330}, {720, 70}},
                                     palette::Cream, false);
  // The bar shows how far the wash is; it must never catch the rub it measures.
  bar.GetComponent<engine::Image>()->raycastTarget = false;
  SceneObject& fill = scenekit::Panel(bar, "ProgressFill", Box::Fill(), palette::Aqua);
  // The fill is a separate image lying over the bar, so it has to be kept out of raycasts as well.
  auto& image = *fill.GetComponent<engine::Image>();
  image.fillMethod = engine::FillMethod::Horizontal;
  image.SetFillAmount(0.0f);
  image.raycastTarget = false;
  ui.ProgressBar = &bar;
  ui.ProgressFill = &image;

  SceneObject& done = scenekit::Button(canvas, "FaceCleaningDone", "DONE", {{1, 0}, {1, 0}, {-200, 520}, {320, 150}},
                                       &ui.Object(), "FaceWashingDone", {}, palette::Grass)
                          .Object();
  done.SetActive(false);
  ui.FaceCleaningDone = &done;
}
