#include "game/scenes/activities/HairStraighteningTemplates.h"

#include <memory>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/colliders.h"
#include "game/activities/makeover/HairColliderController.h"
#include "game/activities/makeover/HairStraighteningController.h"
#include "game/activities/makeover/HairStraighteningController2D.h"
#include "game/core/GameController.h"
#include "game/scenes/PoseTrack.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/FrontHairStage.h"
#include "game/scenes/activities/HairLocks.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ToolArt.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/finger_updater.h"
#include "kits/touch/manual_translator.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

scenekit::MaterialPtr BrushSkin() {
  GameController* game = GameController::instance.Get();
  return game && game->hairBrush ? game->hairBrush : scenekit::Plain("hairBrush", art::palette::Candy);
}

SceneObject& BrushPicture(SceneObject& brush) {
  return art::DrawTool(brush, "BrushModel",
                       art::ToolLook("tools/hairbrush", art::kHairBrushHeight, art::kHairBrushGrip)
                           .Skin(BrushSkin(), art::palette::Candy));
}

// The close-up: the brush rests below the fringe, a little in front of it.
const Vec3 kBrushRest{-2.5f, -5.9f, 5.000004f};
// The bristles, a little above the grip, at the depth of the hair.
constexpr float kBristles = 0.5f;

void Build2D(SceneObject& root) {
  GameController* game = GameController::instance.Get();
  const art::FrontHairArt art = art::DrawFrontHairArt(game ? game->skinToneIndex : 0);
  auto& straightening = root.AddComponent<HairStraighteningController2D>();
  root.AddComponent<engine::AudioSource>().clip = engine::AudioClip::Make("HairStraighteningOpening", 1.5f);
  const front_hair::Stage stage = front_hair::BuildStage(root, art);
  straightening.SpritePlane = &stage.plane;
  straightening.NormalHair = art.neat;
  straightening.RoughHairs = art.shaggy;
  straightening.StraightHairs = art.sleek;

  scenekit::ToolStage setup;
  setup.rest = kBrushRest;
  setup.clamp.x = {true, -7.0f, 0.0f};
  setup.clamp.y = {true, -6.0f, 3.0f};
  setup.keepsSelection = true;
  setup.view = stage.closeUp;
  SceneObject& brush = scenekit::Tool(stage.stage, "HairBrush", setup);
  BrushPicture(brush);
  SceneObject& bristles = brush.CreateChild("Bristles");
  bristles.transform.SetLocalPosition({0.0f, kBristles, front_hair::kPlaneAt.z - kBrushRest.z});
  auto& smooth = bristles.AddComponent<paint::SphereBrush>();
  smooth.radius = 0.7f;
  smooth.blendMode = front_hair::WipeStrands();
  brush.GetComponent<touch::ManualTranslator>()->tip = &bristles;
  straightening.HairBrush = &brush;
}

// The salon: the brush comes in from the right of the screen, in front of the cat's
// hair, and ends its flight in the event that hands it to the player.
constexpr float kIntroSeconds = 2.5f;
const Vec3 kBrushWaiting{15.0f, -0.8f, -1.9f};
const Vec3 kBrushInPlace{2.6f, -0.8f, -1.9f};

std::shared_ptr<engine::AnimatorController> BrushIntro() {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorState intro{"BrushIntro", kIntroSeconds, false};
  intro.events.push_back({kIntroSeconds, "HairBrushControl"});
  controller->states = {intro};
  return controller;
}

void Build3D(SceneObject& root) {
  auto& straightening = root.AddComponent<HairStraighteningController>();
  // Laid out facing the salon's close-up camera, around the cat's hair: +X to the right
  // of the screen, -Z towards the camera.
  root.transform.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  GameController* game = GameController::instance.Get();
  if (game && game->ActiveHairs) root.transform.SetLocalPosition(game->ActiveHairs->transform.Position());
  auto& intro = root.AddComponent<engine::Animator>();
  intro.SetController(BrushIntro());
  straightening.hairAnimator = &intro;

  SceneObject& brush = root.CreateChild("hairBrush");
  brush.transform.SetLocalPosition(kBrushWaiting);
  brush.transform.SetLocalScale(Vec3(0.6f));
  brush.AddComponent<touch::FingerUpdater>().SetEnabled(false);
  brush.AddComponent<touch::ManualTranslator>().SetEnabled(false);
  PoseTrack& flight = brush.AddComponent<PoseTrack>();
  flight.animator = &intro;
  flight.SetKeys("BrushIntro", {{0.0f, kBrushWaiting, Vec3(0.0f)},
                                {kIntroSeconds * 0.6f, kBrushWaiting, Vec3(0.0f)},
                                {kIntroSeconds, kBrushInPlace, Vec3(0.0f)}});
  BrushPicture(brush);
  straightening.hairBrush = &brush;

  // The bristles reach into the depth of the hair, so a stroke across the screen meets
  // the locks it passes over.
  SceneObject& reach = brush.CreateChild("haircollider");
  reach.transform.SetLocalPosition({0.0f, kBristles, 0.0f});
  auto& box = reach.AddComponent<engine::BoxCollider>();
  box.SetSize({0.3f, 0.8f, 4.0f});
  box.SetTrigger(true);
  box.SetEnabled(false);
  auto& locks = reach.AddComponent<HairColliderController>();
  locks.totalColliderEachSide = hair_locks::kLocksEachSide;
  locks.blendInSpeed = 0.4f;
  locks.ease = tween::Ease::OutQuad;
  brush.GetComponent<touch::ManualTranslator>()->tip = &reach;
  straightening.haircollider = &reach;
}

}  // namespace

void RegisterHairStraightening2DTemplate(engine::World& world) {
  world.Templates().Register("HairStraighteningController2D", Build2D);
}

void RegisterHairStraightening3DTemplate(engine::World& world) {
  world.Templates().Register("HairStraighteningController", Build3D);
}
