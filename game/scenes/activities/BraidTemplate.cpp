/*
 * Assembles the back hair braiding activity when its template is built. The art for the cat's
 * current tone is drawn first, then the controller is added, the stage is hung with stacked hair
 * planes, and the controller receives the planes, picture lists and spray can. Swipe detectors on
 * the same root then drive the braiding by calling the controller by method name.
 */
#include "game/scenes/activities/BraidTemplate.h"

#include "engine/audio.h"
#include "game/activities/makeover/BackHairBraidController.h"
#include "game/core/GameController.h"
#include "game/scenes/activities/BackHairArt.h"
#include "game/scenes/activities/BackHairStage.h"
#include "game/scenes/activities/BraidArt.h"
#include "kits/touch/finger_updater.h"
#include "kits/touch/manual_translator.h"
#include "kits/touch/swipe_detector.h"

namespace {

using engine::SceneObject;

// Each sideways swipe, whichever way, plaits the hair one picture further.
void HearSwipes(SceneObject& root) {
  // A detector has a single direction, so two are needed. The listener is found by its name on the
  // root, so renaming ChangeBraidSprite in the controller means changing this string too.
  for (const touch::SwipeDirection way : {touch::SwipeDirection::Left, touch::SwipeDirection::Right}) {
    auto& swipes = root.AddComponent<touch::SwipeDetector>();
    swipes.direction = way;
    swipes.onSwipe.AddPersistentListener(&root, "ChangeBraidSprite");
  }
}

void BuildBraid(SceneObject& root) {
  GameController* game = GameController::instance.Get();
  // Without a game controller, tone 0 is used, so the template can also be built on its own.
  const int tone = game ? game->skinToneIndex : 0;
  const art::BackHairArt hair = art::DrawBackHairArt(tone);
  const art::BraidArt braid = art::DrawBraidArt(tone);
  auto& braiding = root.AddComponent<BackHairBraidController>();
  root.AddComponent<engine::AudioSource>().clip = engine::AudioClip::Make("BraidOpening", 1.5f);
  const back_hair::Stage stage = back_hair::BuildStage(root, hair);
  // The plain hair at the back, the plait's pictures over it, the colour over both.
  braiding.SpritePlane = &back_hair::HairPlane(stage.stage, "SpritePlane", hair.straight, hair.clear);
  braiding.SpritePlane->SetActive(true);
  // The plane starts on the first step, so a short plait is there before any swipe. DrawBraidArt
  // must therefore return at least one step.
  braiding.BraidHairPlane = &back_hair::HairPlane(stage.stage, "BraidHairPlane", braid.steps.front(), braid.steps.front(),
                                                  1, {0.0f, 0.0f, -0.05f});
  braiding.BraidHairPlane->SetActive(true);
  // The colour plane starts clear and lies at -0.1, nearer the camera than the plait at -0.05, so
  // paint shows over both hair planes.
  braiding.PaintSpritePanel =
      &back_hair::HairPlane(stage.stage, "PaintSpritePanel", hair.clear, hair.clear, 0, {0.0f, 0.0f, -0.1f});
  braiding.BackHairs = hair.straight;
  braiding.BraidSprites = braid.steps;
  braiding.Braids = braid.braids;
  braiding.BraidsMask = braid.masks;
  braiding.Transparent = hair.clear;
  // The mask starts as that of braid 0, the long plait; it has to match the braid being worn or
  // the colour would spill outside its shape.
  braiding.PaintMask = braid.masks.front();
  braiding.HairColors = hair.colours;
  braiding.HairSprays = hair.labels;
  const back_hair::SprayCan can = back_hair::BuildSprayCan(stage, hair);
  braiding.HairSpray = &can.can;
  braiding.HairSprayPainter = &can.painter;
  braiding.haircolorparticles = &can.cloud;
  // The can follows the finger only once the activity hands it over.
  can.can.GetComponent<touch::FingerUpdater>()->SetEnabled(false);
  can.can.GetComponent<touch::ManualTranslator>()->SetEnabled(false);
  HearSwipes(root);
}

}  // namespace

void RegisterBraidTemplate(engine::World& world) { world.Templates().Register("BackHairBraidController", BuildBraid); }
