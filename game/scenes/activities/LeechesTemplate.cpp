/*
 * Builds the stage for pulling leeches off the cat's back and wires its pieces into the
 * LeechesActivtyController on the root. The back comes first, then the plucker, then the
 * magnifying glass, because the glass has to be handed the plucker's hint arrow. The components
 * are only given pointers to objects of the same tree here; the play itself runs in them. The
 * builder is registered by name with the world's templates, which supply the root.
 */
#include "game/scenes/activities/LeechesTemplate.h"

#include <array>
#include <string>

#include "engine/colliders.h"
#include "game/activities/grooming/LeechesActivtyController.h"
#include "game/activities/grooming/LeechesCollisionDetection.h"
#include "game/activities/grooming/MagnifierGlassController.h"
#include "game/activities/grooming/PluckerController.h"
#include "game/activities/grooming/PluckerDetection.h"
#include "game/scenes/activities/CloseUpStage.h"
#include "game/scenes/activities/CloseUpTools.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
namespace palette = art::palette;

const Vec3 kBackAt{0.0f, 26.0f, 0.0f};
constexpr float kSkinHeight = 24.0f;
constexpr float kFurHeight = 30.0f;
constexpr std::array<Vec3, 4> kLeeches{{{-4.0f, 30.5f, 0.0f}, {3.6f, 31.0f, 0.0f}, {-2.6f, 21.5f, 0.0f}, {4.0f, 22.0f, 0.0f}}};
// The bare skin of each fur tone, a little pinker than the coat.
constexpr std::array<engine::Color, art::kFurTones> kSkins{
    {palette::Hex(0xFFD9C7), palette::Hex(0xF3D6DE), palette::Hex(0xE8BFA4), palette::Hex(0xFFE9EE)}};
// The glass's lens lies this far above the middle of its picture.
constexpr float kGlassHeight = 9.0f;
constexpr float kLensAbove = kGlassHeight * (0.5f - 62.0f / 256.0f);

void BuildBack(SceneObject& stage, LeechesActivtyController& leeches) {
  engine::SpriteRenderer& skin = closeup::Picture(stage, "Skin", "cat/skin", kSkinHeight, kBackAt, 0);
  engine::SpriteRenderer& fur = closeup::Picture(stage, "Fur", "cat/fur", kFurHeight, kBackAt, 4);
  // Both lists are filled in fur tone order, so one tone index picks a skin and a fur that belong
  // together. They use the same heights as the two pictures above, which keeps the back's size
  // when a tone is swapped in.
  for (int tone = 0; tone < art::kFurTones; ++tone) {
    const art::FurColours colours = art::FurTone(tone);
    leeches.skinTone.push_back(closeup::Drawing("cat/skin", kSkinHeight, {{"skin", kSkins[static_cast<size_t>(tone)]}}));
    leeches.furSkinTone.push_back(closeup::Drawing("cat/fur", kFurHeight, {{"fur", colours.coat}, {"marks", colours.marks}}));
  }
  leeches.cat = &skin;
  leeches.catFur = &fur;
  // The leeches cling to the bare skin; the fur round it hides what lies under it.
  skin.Object().AddComponent<engine::SpriteMask>().size = {kSkinHeight * 0.7f, kSkinHeight * 0.84f};

  SceneObject& all = stage.CreateChild("Leeches");
  for (const Vec3& at : kLeeches) {
    // The child count is read before the new leech is added, so the names run from Leech0 to
    // Leech3. Order 3 puts a leech over the skin at 0 and under the fur at 4.
    engine::SpriteRenderer& leech =
        closeup::Picture(all, "Leech" + std::to_string(all.ChildCount()), "cat/leech", 1.9f, at, 3);
    // Ties the leech to the skin's mask, 16.8 by 20.16 units; without this the mask would not clip
    // it.
    leech.SetMaskInteraction(engine::MaskInteraction::VisibleInsideMask);
    closeup::Touchable(leech.Object(), "Leeches", {3.4f, 1.8f});
    leech.Object().AddComponent<LeechesCollisionDetection>();
  }
  leeches.leeches = &all;
}

// The glass is held by its lens, whose trigger finds the leeches under it. Let go, it
// stays where it is, over the leech it found.
SceneObject& BuildGlass(SceneObject& stage, SceneObject& pluckerHint) {
  SceneObject& glass = stage.CreateChild("Magnifier");
  glass.SetTag("Magnifier");
  const Vec3 at{-7.0f, 12.0f, 0.0f};
  glass.transform.SetLocalPosition(at);
  closeup::Picture(glass, "MagnifierPicture", "tools/magnifier", kGlassHeight, {0.0f, -kLensAbove, 0.0f}, 0)
      .SetSortingLayerName("Tool");
  auto& lens = glass.AddComponent<engine::SphereCollider>();
  lens.SetRadius(1.8f);
  lens.SetTrigger(true);
  auto& drag = glass.AddComponent<MagnifierGlassController>();
  drag.canRestrict = false;
  drag.canMoveBackToPosition = false;
  // The arrow is a child of the stage and not of the glass, so it stays at (-7, 4) below the
  // starting place when the glass is dragged off.
  drag.indication = &closeup::Picture(stage, "MagnifierHint", "ui/arrow-up", 2.5f, at + Vec3(0.0f, -8.0f, 0.0f), 6).Object();
  drag.pluckerIndication = &pluckerHint;
  return glass;
}

void BuildLeeches(SceneObject& root) {
  auto& leeches = root.AddComponent<LeechesActivtyController>();
  SceneObject& stage = closeup::Stage(root, palette::Lilac);
  leeches.canvas = &stage;
  BuildBack(stage, leeches);

  closeup_tools::Plucker plucker = closeup_tools::BuildPlucker(stage, {7.0f, 11.0f, 0.0f});
  plucker.tool.AddComponent<PluckerController>().canRestrict = false;
  // The plucker's arrow starts hidden. Both the glass's drag and the jaws' detection hold a
  // pointer to it.
  plucker.hint->SetActive(false);
  // The drag sits on the whole tool but the detection on the jaws alone, so it is the jaws that
  // have to reach a leech.
  auto& pulling = plucker.jaws.AddComponent<PluckerDetection>();
  pulling.pluckerAnimator = plucker.states;
  pulling.indication = plucker.hint;
  leeches.plucker = &plucker.tool;
  leeches.magnifier = &BuildGlass(stage, *plucker.hint);
  closeup_tools::BuildTray(stage, {0.0f, 5.0f, 0.0f});
}

}  // namespace

void RegisterLeechesTemplate(engine::World& world) { world.Templates().Register("LeechesActivtyController", BuildLeeches); }
