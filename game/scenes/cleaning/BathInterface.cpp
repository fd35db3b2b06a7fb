/*
 * Lays out the bath's controls on one canvas and hands them to the code that works them. That
 * canvas also carries the UiManagerCleaning and BathPhases components. The hints are stored in the
 * SoapController passed in, which must therefore exist first; the Done button, the finishing sound
 * and the loading cover are stored in the UiManagerCleaning that is returned. The cover has a
 * second canvas of its own with a higher order.
 */
#include "game/scenes/cleaning/BathInterface.h"

#include "engine/ui_image.h"
#include "game/activities/framework/PhaseInstruction.h"
#include "game/activities/grooming/BathPhases.h"
#include "game/core/AnimationController.h"
#include "game/scenes/LoadingOverlay.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/VectorArt.h"
#include "game/services/RemoteConfigController.h"

namespace {

using engine::SceneObject;
using scenekit::Box;
namespace palette = art::palette;

// A picture on the canvas that points the way; it never catches the touch it asks for.
SceneObject& Hint(SceneObject& canvas, const char* name, const char* picture, const Box& box) {
  SceneObject& hint = scenekit::Panel(canvas, name, box, engine::Color::White, false);
  // Used without a null check, so Panel has to give its object an Image.
  auto& image = *hint.GetComponent<engine::Image>();
  // Drawn at half the box's size to keep the texture small: a 220 x 220 box gets a 110 x 110
  // picture.
  image.sprite = art::VectorTexture(picture, static_cast<int>(box.size.x / 2), static_cast<int>(box.size.y / 2));
  image.preserveAspect = true;
  image.raycastTarget = false;
  return hint;
}

}  // namespace

UiManagerCleaning& BuildBathInterface(engine::Scene& scene, SoapController& bath) {
  SceneObject& canvas = scenekit::Canvas(scene, "BathCanvas", 0);
  auto& ui = canvas.AddComponent<UiManagerCleaning>();
  canvas.AddComponent<BathPhases>();
  SceneObject& done = scenekit::Button(canvas, "DoneButton", "DONE", {{1, 0}, {1, 0}, {-200, 520}, {320, 150}},
                                       &canvas, "DoneButton", {}, palette::Grass)
                          .Object();
  // Starts hidden; ui keeps hold of it so that it can be shown once the bath is done.
  done.SetActive(false);
  ui.doneButton = &done;
  scenekit::Button(canvas, "HomeButton", "HOME", {{1, 1}, {1, 1}, {-110, -80}, {180, 110}}, &canvas, "HomeButton");
  auto& complete = canvas.AddComponent<engine::AudioSource>();
  complete.clip = engine::AudioClip::Make("BathComplete", 1.5f);
  ui.levelCompleteSound = &complete;

  bath.SopaIndicaiton = &Hint(canvas, "SopaIndicaiton", "ui/hand", {{0.5f, 0}, {0.5f, 0}, {0, 260}, {220, 220}});
  bath.SlideUpIndication = &Hint(canvas, "SlideUpIndication", "ui/arrow-up", {{0.5f, 0}, {0.5f, 0}, {0, 520}, {200, 200}});
  SceneObject& rub = Hint(canvas, "infinityIndication", "ui/hand", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {240, 240}});
  bath.infinityIndication = &rub;
  // Both controllers hold this same object, so switching it on or off through one also changes it
  // for the other.
  ui.infinityIndicator = &rub;
  BuildPhaseInstruction(canvas);

  // Above the rest, so nothing under it can be pressed while the scene comes in.
  SceneObject& cover = scenekit::Canvas(scene, "LoadingCanvas", 10);
  SceneObject& loading = scenekit::InGameLoadingOverlay(cover, true);
  ui.InGameLoading = &loading;

  scene.CreateObject("RemoteConfigController").AddComponent<RemoteConfigController>();
  return ui;
}
