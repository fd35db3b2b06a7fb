#include "game/scenes/activities/StencilPanels.h"

#include "game/scenes/SceneKit.h"

namespace {

using engine::Color;
using engine::SceneObject;
using scenekit::Box;

const Color kNext{0.55f, 0.85f, 0.45f, 1.0f};

SceneObject& NextButton(SceneObject& canvas, SceneObject& target, const char* name, const char* handler) {
  SceneObject& button =
      scenekit::Button(canvas, name, "NEXT", {{1, 0}, {1, 0}, {-200, 560}, {320, 150}}, &target, handler, {}, kNext)
          .Object();
  button.SetActive(false);
  return button;
}

}  // namespace

void BuildStencilPanels(SceneObject& canvas, UIManager& ui) {
  SceneObject& target = ui.Object();
  ui.FaceStencilNextButton = &NextButton(canvas, target, "FaceStencilNextButton", "FaceStencilNextPressed");
  ui.StencilNextButton = &NextButton(canvas, target, "StencilNextButton", "StencilNextPressed");
  if (!ui.SwipeRightIndication) {
    SceneObject& hint = scenekit::Panel(canvas, "SwipeRightIndication", {{0.5f, 0}, {0.5f, 0}, {0, 700}, {420, 160}},
                                        Color(1.0f, 1.0f, 1.0f, 0.85f), false);
    scenekit::Label(hint, "Text", "hold  >>>", Box::Fill(), 56);
    // A hint shows the way; it must never catch the touch it asks for.
    hint.GetComponent<engine::Image>()->raycastTarget = false;
    for (auto* label : hint.GetComponentsInChildren<engine::Image>(true)) label->raycastTarget = false;
    ui.SwipeRightIndication = &hint;
  }
}
