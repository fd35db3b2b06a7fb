/*
 * Builds the hair styling close-up and, separately, the chair behind it. The template puts
 * HairStyling2D on the root, then a stage set before the chair camera, and fills the stage with
 * the head, the bubbles and two tools, storing in the component what it works with: the bubbles,
 * tools, particles and Done button. The tools start hidden with their finger updaters off.
 * BuildSalonChair places its frame with the stage's own position, turn and scale constants, so a
 * change to those moves both.
 */
#include "game/scenes/activities/HairStylingTemplate.h"

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/colliders.h"
#include "engine/mesh.h"
#include "engine/ui_canvas.h"
#include "game/activities/makeover/HairStyling2D.h"
#include "game/core/GameController.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/FrontHairArt.h"
#include "game/scenes/activities/HairCleaningArt.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ToolArt.h"
#include "kits/touch/finger_updater.h"
#include "kits/touch/manual_translator.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using scenekit::EffectLook;
using scenekit::Plain;
using scenekit::Shape;

// Where the chair camera looks: 12 units ahead of it, facing it. In the stage's frame +X
// is to the right of the screen, +Y up and +Z away from the camera; the hair lies at 0.
const Vec3 kStageAt{-0.82f, 26.19f, 28.9f};
const Vec3 kStageTurn{12.517f, 2.791f, 0.0f};
// The salon camera's narrow view: the head, the chair and the tools are drawn smaller so
// the whole fringe shows.
constexpr float kStageScale = 0.65f;
const Vec3 kHeadAt{0.0f, 0.2f, 0.3f};
constexpr float kHeadSize = 5.0f;
constexpr int kBubbleCount = 20;

// The tools' rest poses are given in frames of their own; each hangs on a rig that
// brings its rest to the lower left of the hair, in front of it.
const Vec3 kToolRestOnStage{-2.4f, -2.4f, -0.7f};
const Vec3 kBottleRest{-8.04f, -0.04014f, -12.86f};
const Vec3 kRemoverRest{-8.19f, 1.32f, -14.36f};
const Vec3 kRemoverWaiting{-18.0f, 1.32f, -14.36f};
constexpr float kTipHeight = 1.0f;

// Cancels the tool's own rest, so a child placed at `rest` lands on `kToolRestOnStage`. For the
// bottle, the rig's x is -2.4 + 8.04 = 5.64, and the bottle at -8.04 inside it comes to -2.4 on
// the stage.
SceneObject& Rig(SceneObject& stage, const char* name, Vec3 rest) {
  SceneObject& rig = stage.CreateChild(name);
  rig.transform.SetLocalPosition(kToolRestOnStage - rest);
  return rig;
}

// A tool that follows every finger while its updater is on.
SceneObject& Follower(SceneObject& rig, const char* name, Vec3 at) {
  SceneObject& tool = rig.CreateChild(name);
  tool.transform.SetLocalPosition(at);
  // Following takes two steps from outside: showing the tool and turning this updater on. The
  // translator is left on, unlike the updater.
  tool.AddComponent<touch::FingerUpdater>().SetEnabled(false);
  tool.AddComponent<touch::ManualTranslator>();
  tool.SetActive(false);
  return tool;
}

// Idle is the default state, so the bottle doesn't squeeze as soon as it appears. "soapBottle"
// runs for 0.3 seconds without looping, and its transition back to Idle has no conditions, so no
// parameter has to be set to end a squeeze.
std::shared_ptr<engine::AnimatorController> Squeeze() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Idle", 0.0f, false}, {"soapBottle", 0.3f, false}};
  controller->defaultState = "Idle";
  controller->transitions.push_back({"soapBottle", "Idle", {}, 1.0f});
  return controller;
}

void BuildHead(SceneObject& stage, int furTone) {
  const art::FrontHairArt art = art::DrawFrontHairArt(furTone);
  Shape(stage, "Head", engine::Mesh::Quad(kHeadSize, kHeadSize), {scenekit::Picture("Head", art.head)}, kHeadAt);
  // Lower z is nearer the camera: 0.05 in front of the head keeps the fringe from being hidden by
  // it, and still behind the bubbles.
  Shape(stage, "Fringe", engine::Mesh::Quad(kHeadSize * 0.9f, kHeadSize * 0.9f), {scenekit::Picture("Fringe", art.neat)},
        kHeadAt + Vec3(0.0f, 0.5f, -0.05f));
}

// Bubbles over the fringe, each with its burst hidden until the spray reaches it.
void BuildBubbles(SceneObject& stage, HairStyling2D& styling) {
  const auto bubbleLook = Plain("Bubble", Color(0.85f, 0.95f, 1.0f, 0.7f), engine::Material::kSeeThrough);
  const auto foamLook = Plain("Foam", Color::White);
  SceneObject& bubbles = stage.CreateChild("Bubbles");
  const float span = kHeadSize * 0.9f;
  // `u` and `v` run across and down the fringe picture as fractions of its size. The grid offers 6
  // rows of 7 places; those outside the hair are skipped, and filling stops at `kBubbleCount`, so
  // the upper rows are served first. The size of `styling.Bubbles` is both the count and the next
  // bubble's number.
  for (float v = 0.12f; v < 0.7f && static_cast<int>(styling.Bubbles.size()) < kBubbleCount; v += 0.1f)
    for (float u = 0.1f; u < 0.95f && static_cast<int>(styling.Bubbles.size()) < kBubbleCount; u += 0.13f) {
      if (!art::InHair(u, v)) continue;
      // The same centre and span as the fringe, so a place on the picture matches one on the
      // stage; `v` is turned over because it grows downwards. For u 0.1 and v 0.12, x is -0.4 *
      // 4.5 = -1.8 and y is 0.2 + 0.5 + 0.38 * 4.5 = 2.41.
      const Vec3 at = kHeadAt + Vec3((u - 0.5f) * span, 0.5f + (0.5f - v) * span, -0.3f);
      SceneObject& bubble = Shape(bubbles, "Bubble" + std::to_string(styling.Bubbles.size()),
                                  engine::Mesh::Sphere(0.32f, 10, 6), {bubbleLook}, at);
      bubble.SetTag("Bubble");
      // The box encloses the sphere, whose radius is 0.32.
      bubble.AddComponent<engine::BoxCollider>().SetSize({0.64f, 0.64f, 0.64f});
      SceneObject& burst = bubble.CreateChild("Burst");
      // `piece % 2` picks left or right and `piece / 2` low or high, giving one piece at each
      // corner of a square.
      for (int piece = 0; piece < 4; ++piece)
        Shape(burst, "Piece" + std::to_string(piece), engine::Mesh::Sphere(0.14f, 8, 4), {foamLook},
              {0.22f * static_cast<float>(piece % 2 * 2 - 1), 0.22f * static_cast<float>(piece / 2 * 2 - 1), -0.1f});
      burst.SetActive(false);
      styling.Bubbles.emplace_back(&bubble);
    }
}

void BuildTools(SceneObject& stage, HairStyling2D& styling) {
  GameController* game = GameController::instance.Get();
  SceneObject& bottle = Follower(Rig(stage, "BottleRig", kBottleRest), "spraybottle", kBottleRest);
  SceneObject& body = art::DrawTool(bottle, "BottleBody",
                                    art::ToolLook("tools/spraycan", 2.2f)
                                        .Skin(game ? game->soapBottle : nullptr, art::palette::Aqua));
  // The animator sits on the bottle's picture rather than on the bottle, which the finger moves.
  body.AddComponent<engine::Animator>().SetController(Squeeze());
  SceneObject& nozzle = bottle.CreateChild("RayObject");
  nozzle.transform.SetLocalPosition({0.0f, kTipHeight, 0.0f});
  // The tip is the nozzle, not the bottle's origin, and it also carries the bubble stream, so the
  // spray leaves from the point the translator is given.
  bottle.GetComponent<touch::ManualTranslator>()->tip = &nozzle;
  styling.spraybottle = &bottle;
  styling.RayObject = &nozzle;
  styling.BubbleParticles = &scenekit::Effect(nozzle, "BubbleParticles", Vec3(0.0f), EffectLook::Stream(Color::White));

  // The rig is set by the rest pose, but the remover starts at its waiting pose: x is 5.79 - 18 =
  // -12.21 on the stage, far to the left of the rest at -2.4.
  SceneObject& remover = Follower(Rig(stage, "RemoverRig", kRemoverRest), "MainRemover", kRemoverWaiting);
  art::DrawTool(remover, "RemoverHead",
                art::ToolLook("tools/shower", 2.4f, {0.5f, 0.3f}).Skin(game ? game->shower : nullptr, art::palette::Aqua));
  SceneObject& spout = remover.CreateChild("Spout");
  spout.transform.SetLocalPosition({0.0f, kTipHeight, 0.0f});
  remover.GetComponent<touch::ManualTranslator>()->tip = &spout;
  // HairStyling2D has two fields whose names differ only in case; both must point to this one
  // remover.
  styling.MainRemover = &remover;
  styling.Mainremover = &remover;
  styling.PopParticles =
      &scenekit::Effect(spout, "PopParticles", Vec3(0.0f), EffectLook::Stream(Color(0.6f, 0.85f, 1.0f, 1.0f)));
}

void BuildDone(SceneObject& root, HairStyling2D& styling) {
  SceneObject& canvas = root.CreateChild("StylingCanvas");
  auto& ui = canvas.AddComponent<engine::Canvas>();
  ui.SetSortOrder(1);
  ui.SetReferenceResolution({1080.0f, 1920.0f});
  styling.DoneButton = &scenekit::DoneButton(canvas, root, "HairStylingDone", "Done");
}

void BuildHairStyling(SceneObject& root) {
  GameController* game = GameController::instance.Get();
  // The component comes first because the builders below write into it; its bubble list has to be
  // empty when BuildBubbles starts counting.
  auto& styling = root.AddComponent<HairStyling2D>();
  SceneObject& stage = root.CreateChild("Stage");
  stage.transform.SetLocalPosition(kStageAt);
  stage.transform.SetLocalEulerAngles(kStageTurn);
  stage.transform.SetLocalScale(Vec3(kStageScale));
  BuildHead(stage, game ? game->skinToneIndex : 0);
  BuildBubbles(stage, styling);
  BuildTools(stage, styling);
  BuildDone(root, styling);
}

}  // namespace

void RegisterHairStylingTemplate(engine::World& world) { world.Templates().Register("HairStyling2D", BuildHairStyling); }

void BuildSalonChair(GameController& game) {
  SceneObject* chair = game.CuttingChair.Get();
  // A chair that already has children is left as it is, so calling this again doesn't add a second
  // frame.
  if (!chair || chair->ChildCount() > 0) return;
  SceneObject& frame = chair->CreateChild("SalonChair");
  // Position is set in world space, while the turn and scale are relative to the chair object.
  frame.transform.SetPosition(kStageAt);
  frame.transform.SetLocalEulerAngles(kStageTurn);
  frame.transform.SetLocalScale(Vec3(kStageScale));
  const auto seat = Plain("ChairSeat", art::palette::Candy);
  const auto rim = Plain("ChairRim", art::palette::CandyDark);
  const auto chrome = Plain("ChairChrome", art::palette::Steel);
  // Centred at z 1.2, behind the head at 0.3, so the head is drawn in front of the chair's back.
  Shape(frame, "Back", engine::Mesh::Cube({9.0f, 8.5f, 0.8f}), {seat}, {0.0f, -1.0f, 1.2f});
  Shape(frame, "Headrest", engine::Mesh::Capsule(0.9f, 7.0f, 16, 6), {rim}, {0.0f, 3.6f, 1.0f})
      .transform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  // A capsule stands upright until turned: 90 degrees about x points the arms towards the camera,
  // as 90 about z lays the headrest across.
  for (const float side : {-1.0f, 1.0f})
    Shape(frame, side < 0 ? "ArmLeft" : "ArmRight", engine::Mesh::Capsule(0.7f, 5.0f, 16, 6), {rim},
          {side * 4.6f, -4.6f, 0.0f})
        .transform.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  Shape(frame, "Pole", engine::Mesh::Cylinder(0.5f, 6.0f, 16), {chrome}, {0.0f, -8.0f, 1.2f});
}
