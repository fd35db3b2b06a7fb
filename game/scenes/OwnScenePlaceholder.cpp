/*
 * Lays out a bare scene with a camera, a canvas for the title and home button, and a second canvas
 * for the loading overlay. The interface component on the first canvas joins them: it holds the
 * resume flag and the overlay.
 */
#include "game/scenes/OwnScenePlaceholder.h"

#include "engine/camera.h"
#include "game/core/OwnSceneInterface.h"
#include "game/scenes/LoadingOverlay.h"
#include "game/scenes/SceneKit.h"

void BuildOwnScenePlaceholder(engine::Scene& scene, const std::string& title, bool resumesLevel) {
  engine::SceneObject& view = scene.CreateObject("Main Camera");
  view.SetTag("MainCamera");
  view.AddComponent<engine::Camera>().SetClearColor({0.85f, 0.93f, 0.99f, 1.0f});

  engine::SceneObject& canvas = scenekit::Canvas(scene, "SceneCanvas", 0);
  auto& ui = canvas.AddComponent<OwnSceneInterface>();
  ui.resumesLevel = resumesLevel;
  scenekit::Label(canvas, "Title", title, {{0.5f, 1}, {0.5f, 1}, {0, -200}, {900, 160}}, 96);
  // The canvas is parent and target at once, since the interface component sits on it.
  scenekit::Button(canvas, "HomeButton", "HOME", {{1, 1}, {1, 1}, {-110, -80}, {180, 110}}, &canvas, "HomeButton");

  // Above the rest, so that nothing under it can be pressed while it shows.
  engine::SceneObject& cover = scenekit::Canvas(scene, "LoadingCanvas", 10);
  ui.InGameLoading = &scenekit::InGameLoadingOverlay(cover, true);
}
