/*
 * Puts together the salon's side of a trip to the vet: a voice line, a card about the unwell kitty
 * and a Go button, on a canvas of their own. MedicalVisit on the root is given all three, while
 * the button's press is addressed to the root, where the loader sits.
 */
#include "game/scenes/activities/MedicalVisitTemplate.h"

#include "engine/font.h"
#include "engine/ui_canvas.h"
#include "engine/ui_image.h"
#include "game/core/LoadMedicalScene.h"
#include "game/medical/MedicalVisit.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/Palette.h"

namespace {

using scenekit::Box;
namespace palette = art::palette;

void BuildVisit(engine::SceneObject& root) {
  auto& visit = root.AddComponent<MedicalVisit>();
  // Only the Go button leaves for the vet: a loader that went on its start would send a
  // player straight back out of the salon on the return.
  root.AddComponent<LoadMedicalScene>().SetEnabled(false);
  visit.visitVoiceLine = engine::AudioClip::Make("VetVisitVoiceLine", 2.0f);

  engine::SceneObject& canvas = root.CreateChild("MedicalVisitCanvas");
  canvas.AddComponent<engine::Canvas>().SetSortOrder(5);
  engine::SceneObject& card =
      scenekit::Panel(canvas, "UnwellCard", {{0.5f, 1}, {0.5f, 1}, {0, -420}, {760, 200}}, palette::Cream, false);
  scenekit::Panel(card, "UnwellFace", {{0, 0.5f}, {0, 0.5f}, {110, 0}, {150, 150}}, palette::Paper)
      .GetComponent<engine::Image>()
      ->sprite = engine::RenderEmoji("\U0001F912", 150);
  // The anchors span the whole card, so the size is a change to the card's own: 760 - 200 = 560
  // wide, moved right to leave room for the face.
  scenekit::Label(card, "Text", "Poor kitty feels unwell...", {{0, 0}, {1, 1}, {90, 0}, {-200, 0}}, 44, palette::Ink);
  visit.unwellCard = &card;
  engine::SceneObject& go =
      scenekit::Button(canvas, "GoButton", "Go to the vet", {{0.5f, 0}, {0.5f, 0}, {0, 300}, {560, 170}}, &root,
                       "MedicalScene", {}, palette::Grass)
          .Object();
  // The button starts hidden while the card is left showing. MedicalVisit keeps the pointer,
  // through which the button can be shown later.
  go.SetActive(false);
  visit.goButton = &go;
}

}  // namespace

void RegisterMedicalVisitTemplate(engine::World& world) { world.Templates().Register("MedicalScene", BuildVisit); }
