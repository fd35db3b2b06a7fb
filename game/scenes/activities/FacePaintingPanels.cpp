/*
 * Gives the display face a tap collider and a ripple component, then adds the pattern panel, Done
 * button and hint to the canvas and keeps pointers to them in the UIManager. FACE2 must be set in
 * the GameController before this runs.
 */
#include "game/scenes/activities/FacePaintingPanels.h"

#include "engine/colliders.h"
#include "game/activities/makeover/RippleSurface.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/activities/FacePaintingArt.h"
#include "game/scenes/activities/PaintPanels.h"
#include "game/scenes/art/CatFaceLayout.h"

namespace {

using engine::SceneObject;

// The box stands a little out from the face patch and reaches back into the head, so a
// tap anywhere on the face meets it first.
const engine::Vec3 kColliderSize{art::face::kWidth, art::face::kHeight, 1.2f};
// A depth of 1.2 centred at 0.45 spans local z from -0.15 to 1.05: a thin part in front of the
// face, the rest inside the head.
const engine::Vec3 kColliderCentre{0.0f, 0.0f, 0.45f};

void MakeFaceTappable(GameController& game) {
  SceneObject& face = *game.FACE2;
  auto& box = face.AddComponent<engine::BoxCollider>();
  box.SetSize(kColliderSize);
  box.SetCentre(kColliderCentre);
  box.SetEnabled(false);
  face.AddComponent<RippleSurface>();
}

}  // namespace

SceneObject& TappingHint(SceneObject& canvas, const char* name) {
  return scenekit::GestureHint(canvas, name, {{0.5f, 0}, {0.5f, 0}, {0, 760}, {220, 220}}, Gesture::Tap);
}

void BuildFacePaintingPanels(SceneObject& canvas, UIManager& ui, GameController& game) {
  MakeFaceTappable(game);
  SceneObject& target = ui.Object();
  // Tone 0 serves only for the panel's pictures. The pattern order is the same for each tone, so a
  // button's index also fits the set made for the cat's own tone.
  ui.FacePaintingPanel = &PatternPanel(canvas, target, "FacePaintingPanel", "FacePaintSelect", FacePaintPictures(0));
  ui.FacePaintDone = &scenekit::DoneButton(canvas, target, "FacePaintDone", "FacePaintDonePressed");
  ui.FacePaintIndication = &TappingHint(canvas, "FacePaintIndication");
}
