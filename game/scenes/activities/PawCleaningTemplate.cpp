/*
 * Builds the paw cleaning activity as a template: a paw with thorns and wounds, a knife as a prop,
 * and a plucker, a tray and an ointment tube. BuildPawCleaning puts a PawCleaningController on the
 * root, and the steps after it store their objects in its fields. Each tool splits its work: the
 * object that is dragged holds a movement component, while a child at its working end holds the
 * one that detects contact.
 */
#include "game/scenes/activities/PawCleaningTemplate.h"

#include <array>
#include <string>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/colliders.h"
#include "game/activities/grooming/KnifeController.h"
#include "game/activities/grooming/PawCleaningController.h"
#include "game/activities/grooming/PluckerCollisionControllerPaw.h"
#include "game/activities/grooming/PluckerCollisionDetectionPaw.h"
#include "game/activities/grooming/TubeCleaningController.h"
#include "game/activities/grooming/TubeCollisionController.h"
#include "game/scenes/PoseTrack.h"
#include "game/scenes/activities/CloseUpStage.h"
#include "game/scenes/activities/CloseUpTools.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
namespace palette = art::palette;

constexpr float kPawHeight = 24.0f;
const Vec3 kPawAt{0.0f, 25.0f, 0.0f};
// Where the thorns are sunk, and where the wounds are: one under each thorn, one more.
constexpr std::array<Vec3, 4> kThorns{{{-6.6f, 27.5f, 0.0f}, {-2.2f, 30.5f, 0.0f}, {3.0f, 30.0f, 0.0f}, {0.6f, 21.0f, 0.0f}}};
// The first four keep the thorns' order and lie 1.5 below them, as 27.5 gives 26.0, so a thorn and
// its wound should be moved together. The fifth has no thorn.
constexpr std::array<Vec3, 5> kWounds{
    {{-6.6f, 26.0f, 0.0f}, {-2.2f, 29.0f, 0.0f}, {3.0f, 28.5f, 0.0f}, {0.6f, 19.5f, 0.0f}, {-2.6f, 21.5f, 0.0f}}};

void BuildPaw(SceneObject& stage, PawCleaningController& paw) {
  engine::SpriteRenderer& picture = closeup::Picture(stage, "Paw", "cat/paw", kPawHeight, kPawAt, 0);
  // A tone's number is its place in the list. The drawings share the first picture's height, so
  // changing the tone does not change the paw's size.
  for (int tone = 0; tone < art::kFurTones; ++tone)
    paw.skinTone.push_back(closeup::Drawing("cat/paw", kPawHeight, {{"fur", art::FurTone(tone).coat}}));
  paw.cat = &picture;
  // The thorns show only over the paw: their far ends are sunk in it.
  picture.Object().AddComponent<engine::SpriteMask>().size = {kPawHeight * 0.8f, kPawHeight * 0.9f};

  SceneObject& wounds = stage.CreateChild("Wounds");
  for (const Vec3& at : kWounds) {
    SceneObject& wound = closeup::Picture(wounds, "Wound" + std::to_string(wounds.ChildCount()), "cat/wound", 2.4f, at, 1)
                             .Object();
    closeup::Touchable(wound, "Wound", {2.2f, 1.8f});
    closeup::Picture(wound, "Glow", "ui/ring", 3.2f, Vec3(0.0f), 2).Object().SetActive(false);
  }
  paw.wounds = &wounds;

  // The group is named Nails, its children Thorn0 to Thorn3, and their tag is Leeches; code that
  // looks them up has to use those words.
  SceneObject& thorns = stage.CreateChild("Nails");
  for (const Vec3& at : kThorns) {
    engine::SpriteRenderer& thorn =
        closeup::Picture(thorns, "Thorn" + std::to_string(thorns.ChildCount()), "cat/thorn", 3.6f, at, 3);
    // Ties the thorn to the mask on the paw, which is 19.2 by 21.6. Without this the thorn would
    // be drawn whole.
    thorn.SetMaskInteraction(engine::MaskInteraction::VisibleInsideMask);
    closeup::Touchable(thorn.Object(), "Leeches", {1.4f, 3.2f});
  }
  paw.nails = &thorns;

  SceneObject& alert = closeup::Picture(stage, "RedAlert", "ui/alert", 4.0f, {8.6f, 33.0f, 0.0f}, 5).Object();
  alert.SetActive(false);
  paw.redAlert = &alert;
}

std::shared_ptr<engine::AnimatorController> Sawing() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Saw", 0.6f, true}};
  controller->defaultState = "Saw";
  return controller;
}

// A prop: pressed, it saws to and fro; let go, it glides back.
void BuildKnife(SceneObject& stage) {
  SceneObject& knife = stage.CreateChild("Knife");
  const Vec3 at{-3.0f, 9.0f, 0.0f};
  knife.transform.SetLocalPosition(at);
  // The picture is a child so that PoseTrack can move it alone: the box on the knife stays put,
  // and the area to press does not swing with the stroke.
  engine::SpriteRenderer& picture = closeup::Picture(knife, "KnifePicture", "tools/knife", 7.0f, Vec3(0.0f), 0);
  picture.SetSortingLayerName("Tool");
  knife.AddComponent<engine::BoxCollider>().SetSize({2.2f, 7.0f, 4.0f});
  auto& saw = knife.AddComponent<engine::Animator>();
  saw.SetController(Sawing());
  // The state loops and is the default, so an enabled animator would saw from the start.
  saw.SetEnabled(false);
  auto& stroke = picture.Object().AddComponent<PoseTrack>();
  stroke.animator = &saw;
  // The last key equals the first, so the loop closes without a jump. The name and the 0.6 seconds
  // must match the state made in Sawing.
  stroke.SetKeys("Saw", {{0.0f, Vec3(0.0f)}, {0.3f, Vec3(0.8f, -0.4f, 0.0f)}, {0.6f, Vec3(0.0f)}});
  knife.AddComponent<KnifeController>().animator = &saw;
}

void BuildTools(SceneObject& stage, PawCleaningController& paw) {
  closeup_tools::Plucker plucker = closeup_tools::BuildPlucker(stage, {-8.0f, 11.0f, 0.0f});
  plucker.tool.AddComponent<PluckerCollisionControllerPaw>().canRestrict = false;
  auto& pulling = plucker.jaws.AddComponent<PluckerCollisionDetectionPaw>();
  pulling.pluckerAnimator = plucker.states;
  pulling.pluckSound = plucker.sound;
  pulling.indication = plucker.hint;
  paw.plucker = &plucker.tool;
  paw.tray = &closeup_tools::BuildTray(stage, {6.0f, 6.0f, 0.0f});

  SceneObject& tube = closeup::DragTool(stage, "Tube", "Tube", "tools/ointment", 8.0f, {8.0f, 11.0f, 0.0f});
  tube.AddComponent<TubeCleaningController>().canRestrict = false;
  SceneObject& nozzle = closeup::Tip(tube, "Nozzle", 3.8f, 0.6f);
  auto& dressing = nozzle.AddComponent<TubeCollisionController>();
  // The plaster is drawn 2.4 high, the same as the wounds.
  dressing.tubeSprite = closeup::Drawing("cat/plaster", 2.4f);
  dressing.tubeApplySound = closeup_tools::Sound(nozzle, "OintmentSquirt", 0.4f);
  dressing.sparkle = paw.sparkle;
  paw.tube = &tube;
}

void BuildPawCleaning(SceneObject& root) {
  auto& paw = root.AddComponent<PawCleaningController>();
  closeup_tools::Sound(root, "PawAlert", 0.8f);
  SceneObject& stage = closeup::Stage(root, palette::Mint);
  paw.canvas = &stage;
  // This must come before BuildTools, which copies paw.sparkle to the tube's nozzle; in the other
  // order the nozzle would not get this sparkle.
  paw.sparkle = &closeup::Sparkle(stage, "Sparkle", {0.0f, 26.0f, -1.0f});
  BuildPaw(stage, paw);
  BuildKnife(stage);
  BuildTools(stage, paw);
}

}  // namespace

void RegisterPawCleaningTemplate(engine::World& world) {
  world.Templates().Register("PawCleaningController", BuildPawCleaning);
}
