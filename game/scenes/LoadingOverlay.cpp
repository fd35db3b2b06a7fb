#include "game/scenes/LoadingOverlay.h"

#include "game/core/AnimationController.h"
#include "game/scenes/SceneKit.h"

namespace scenekit {

std::shared_ptr<engine::AnimatorController> OneShot(const char* state, float length, const char* event) {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorState played{state, length, false};
  played.events.push_back({length, event});
  controller->states = {played};
  return controller;
}

engine::SceneObject& InGameLoadingOverlay(engine::SceneObject& canvas, bool shown) {
  engine::SceneObject& loading = Panel(canvas, "InGameLoading", Box::Fill(), kLoadingColour, shown);
  Label(loading, "Text", "Loading...", Box::Fill(), 72);
  loading.AddComponent<engine::Animator>().SetController(OneShot("Loading", 1.0f, "InGameLaodingComplete"));
  loading.AddComponent<AnimationController>();
  return loading;
}

}  // namespace scenekit
