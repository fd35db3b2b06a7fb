/*
 * Builds the loading card and the one-clip animator that times it: the clip fires a named event at
 * its end, which the component beside the animator is there to receive.
 */
#include "game/scenes/LoadingOverlay.h"

#include "game/core/AnimationController.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TitleCard.h"
#include "game/scenes/art/Palette.h"

namespace scenekit {

std::shared_ptr<engine::AnimatorController> OneShot(const char* state, float length, const char* event) {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorState played{state, length, false};
  // The event sits at the clip's full length, so a length of 1.0 fires it after one second.
  played.events.push_back({length, event});
  controller->states = {played};
  return controller;
}

engine::SceneObject& InGameLoadingOverlay(engine::SceneObject& canvas, bool shown) {
  engine::SceneObject& loading = TitleCard(canvas, "InGameLoading", shown);
  Label(loading, "Text", "Loading...", Box::At({0, -330}, {800, 100}), 60, art::palette::Ink);
  loading.AddComponent<engine::Animator>().SetController(OneShot("Loading", 1.0f, "InGameLaodingComplete"));
  loading.AddComponent<AnimationController>();
  return loading;
}

}  // namespace scenekit
