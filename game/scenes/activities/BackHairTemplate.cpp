/*
 * Assembles the back-hair activity under one root and hands every piece to the controller placed
 * there. There is one hair plane each for brushing, cutting and spraying, and the controller gets
 * the same texture pointers as the planes. The fur tone and the tool skins come from the
 * GameController, with defaults when there is none. The stage is built before the tools, which
 * need its object and camera.
 */
#include "game/scenes/activities/BackHairTemplate.h"

#include <memory>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/sprite_renderer.h"
#include "game/activities/makeover/BacKHairsActivityController.h"
#include "game/core/AnimationController.h"
#include "game/core/GameController.h"
#include "game/scenes/PoseTrack.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/BackHairStage.h"
#include "game/scenes/activities/FrontHairStage.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ToolArt.h"
#include "game/scenes/art/ToolModels.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/manual_translator.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using scenekit::EffectLook;
using scenekit::Plain;

// Every tool waits off the screen at the left, in front of the hair, and slides in.
const Vec3 kBrushWaiting{-12.0f, -5.0f, 5.000004f};
// The z also decides how far Tip pushes the working end: 2.2 here, against 3.2 for the brush.
const Vec3 kScissorsWaiting{-12.0f, -2.0f, 6.0f};
// Where the hair falls from the blades.
constexpr float kTipHeight = 1.0f;
// Held cutting runs the clip at half speed: about four seconds of it offer Done.
constexpr float kScissorClipSeconds = 2.0f;
constexpr float kSnipSeconds = 0.3f;

// Moves nothing: it is a clock. The state does not loop and its one event sits at the very end, so
// a run broken off early does not reach `CuttingDone`.
std::shared_ptr<engine::AnimatorController> ScissorClip() {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorState cut{"SCissor", kScissorClipSeconds, false};
  cut.events.push_back({kScissorClipSeconds, "CuttingDone"});
  controller->states = {cut};
  return controller;
}

// Holds only the looping time. The movement is in the PoseTrack keys of BuildScissors, which are
// tied to it by the state name "Snip".
std::shared_ptr<engine::AnimatorController> Snipping() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Snip", kSnipSeconds, true}};
  return controller;
}

void BuildBrush(const back_hair::Stage& stage, BacKHairsActivityController& hair) {
  SceneObject& brush = back_hair::Tool(stage, "HairBrush", kBrushWaiting);
  GameController* game = GameController::instance.Get();
  // Falls back to a plain material both without a controller and without a chosen skin.
  const auto skin = game && game->hairBrush ? game->hairBrush : Plain("hairBrush", art::palette::Candy);
  art::DrawTool(brush, "BrushModel",
                art::ToolLook("tools/hairbrush", art::kHairBrushHeight, art::kHairBrushGrip).Skin(skin, art::palette::Candy));
  // Wiping clears slot 1, so the combed hair in slot 0 shows wherever the bristles have passed.
  back_hair::Tip(brush, "Bristles", 0.8f, kBrushWaiting).blendMode = front_hair::WipeStrands();
  hair.HairBrush = &brush;
}

// The scissors: the shop's skin on the handles; the blades snip while `Scissor` runs, and
// the "SCissor" clip keeps the time of the held cutting.
void BuildScissors(const back_hair::Stage& stage, BacKHairsActivityController& hair) {
  SceneObject& scissors = back_hair::Tool(stage, "CuttingScissor", kScissorsWaiting);
  scissors.AddComponent<engine::Animator>().SetController(ScissorClip());
  scissors.AddComponent<AnimationController>();
  GameController* game = GameController::instance.Get();
  const auto skin = game && game->scissor ? game->scissor : Plain("scissor", art::palette::Coral);
  // The blades have an animator of their own, so the snipping can run or stop without disturbing
  // the clip that times the cutting.
  SceneObject& blades = scissors.CreateChild("Blades");
  auto& snip = blades.AddComponent<engine::Animator>();
  snip.SetController(Snipping());
  SceneObject& model =
      scenekit::Shape(blades, "ScissorModel", art::ScissorModel(0), {skin, Plain("Blades", art::palette::Steel)}, Vec3(0.0f));
  model.transform.SetLocalScale(Vec3(2.2f));
  PoseTrack& track = model.AddComponent<PoseTrack>();
  track.animator = &snip;
  // Turns the model 12 degrees in the first 0.15 seconds and back in the next. First and last key
  // are equal, so the loop has no jump.
  track.SetKeys("Snip", {{0.0f, Vec3(0.0f), Vec3(0.0f)},
                         {kSnipSeconds * 0.5f, Vec3(0.0f), {0.0f, 0.0f, -12.0f}},
                         {kSnipSeconds, Vec3(0.0f), Vec3(0.0f)}});
  back_hair::Tip(scissors, "ScissorTip", 0.6f, kScissorsWaiting).blendMode = front_hair::WipeStrands();
  hair.CuttingScissor = &scissors;
  hair.Scissor = &snip;
  hair.CuttingHairparticles =
      &scenekit::Effect(scissors, "CuttingHairparticles", {0.0f, kTipHeight, 0.0f}, EffectLook::Stream(art::palette::FurGinger));
}

void BuildBackHair(SceneObject& root) {
  GameController* game = GameController::instance.Get();
  // The textures the planes show are copies, so painting on them leaves the pictures kept per fur
  // tone as they were drawn.
  const art::BackHairArt art = art::DrawBackHairArt(game ? game->skinToneIndex : 0);
  auto& hair = root.AddComponent<BacKHairsActivityController>();
  root.AddComponent<engine::AudioSource>().clip = engine::AudioClip::Make("BackHairOpening", 1.5f);
  const back_hair::Stage stage = back_hair::BuildStage(root, art);
  hair.SpritePlane = &back_hair::HairPlane(stage.stage, "SpritePlane", art.neat, art.tangled);
  // HairPlane returns its plane hidden; only the one for brushing is shown at the start.
  hair.SpritePlane->SetActive(true);
  hair.NormalHair = art.neat;
  hair.RoughHairs = art.tangled;
  hair.StraightHairs = art.straight;
  // Cutting is a wipe as well: slot 1 holds just the ends below the cut line, and taking them away
  // leaves the level hair of slot 0.
  hair.CuttingSpritePlane = &back_hair::HairPlane(stage.stage, "CuttingSpritePlane", art.level, art.ends);
  hair.CuttingNormalHair = art.level;
  hair.CuttingRoughHairs = art.ends;
  // The same texture as CuttingNormalHair, so a change to its pixels shows in both.
  hair.CuttingStraightHairs = art.level;
  // Nothing is coloured at first, because slot 1 is wholly clear until the spray paints on it.
  hair.PaintSpritePanel = &back_hair::HairPlane(stage.stage, "PaintSpritePanel", art.level, art.clear);
  hair.Transparent = art.clear;
  hair.PaintMask = art.paintMask;
  hair.HairColors = art.colours;
  // Labels and colours are in the same order, so one index picks both.
  hair.HairSprays = art.labels;
  BuildBrush(stage, hair);
  BuildScissors(stage, hair);
  // The struct only holds references to objects in the scene, so the addresses taken below outlive
  // it.
  const back_hair::SprayCan can = back_hair::BuildSprayCan(stage, art);
  hair.HairSpray = &can.can;
  hair.HairSprayPainter = &can.painter;
  hair.haircolorParticles = &can.cloud;
}

}  // namespace

void RegisterBackHairTemplate(engine::World& world) {
  world.Templates().Register("BacKHairsActivityController", BuildBackHair);
}
