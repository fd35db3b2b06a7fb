/*
 * Draws the title card, a full-screen panel with the cat's head above the game's name, and puts it
 * on a splash canvas for the first scene. BuildSplash makes the canvas and calls TitleCard with
 * its default of active, so the splash is visible at once.
 */
#include "game/scenes/TitleCard.h"

#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "game/scenes/LoadingOverlay.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/PanelLook.h"
#include "game/scenes/art/ProceduralTextures.h"

using engine::SceneObject;
using scenekit::Box;

SceneObject& TitleCard(SceneObject& canvas, const std::string& name, bool active) {
  SceneObject& card = scenekit::Panel(canvas, name, Box::Fill(), scenekit::kLoadingColour, active);
  SceneObject& picture = scenekit::Panel(card, "CatPicture", Box::At({0, 330}, {620, 620}));
  picture.AddComponent<engine::Image>().raycastTarget = false;
  auto& look = picture.AddComponent<IconLook>();
  // The drawing is chosen by name and coloured by its named parts, so the keys below must match
  // the part names in that drawing. The fur takes the coat of tone 0.
  look.picture = "cat/closeup-head";
  look.colours = {{"fur", art::FurTone(0).coat}, {"muzzle", art::palette::Muzzle}, {"iris", art::palette::EyeIris}};
  engine::TextLabel& title = scenekit::Label(card, "Title", "Cat Salon", Box::At({0, -120}, {900, 200}), 150,
                                             art::palette::Candy);
  title.bold = true;
  title.outline = art::palette::Ink;
  return card;
}

void BuildSplash(engine::Scene& scene) {
  // Below every other canvas: the services' own screens come over it.
  SceneObject& canvas = scenekit::Canvas(scene, "SplashCanvas", -10);
  TitleCard(canvas, "Splash");
}
