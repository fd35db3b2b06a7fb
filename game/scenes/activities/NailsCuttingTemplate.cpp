#include "game/scenes/activities/NailsCuttingTemplate.h"

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/font.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/rigid_body.h"
#include "engine/sprite_renderer.h"
#include "game/activities/grooming/NailCollisionDetector.h"
#include "game/activities/grooming/NailCounter.h"
#include "game/activities/grooming/NailPrfTriggerCheck.h"
#include "game/activities/grooming/NaildestoryControl.h"
#include "game/activities/grooming/NailsCuttingController.h"
#include "game/core/GameController.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/NailArt.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ToolArt.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/finger_updater.h"
#include "kits/touch/manual_translator.h"
#include "kits/touch/selectable.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using scenekit::MaterialPtr;
namespace palette = art::palette;

// The stage faces the close-up camera from 12 units ahead of it: +X to the right of the
// screen, +Y up, +Z away from the camera. The hand's panels lie at depth 1.
const Vec3 kCloseUpAt{0.1f, 22.0f, 90.9f};
constexpr float kStageAhead = 12.0f;
const Vec3 kHandAt{0.0f, 0.8f, 1.0f};
constexpr float kHandWidth = 4.6f;
constexpr float kHandHeight = 5.6f;
// The tools wait off the left of the screen until their step.
constexpr float kWaitingX = -6.0f;
// Where each tool works, above its grip.
constexpr float kClothTip = 0.4f;
constexpr float kCombTip = 0.7f;
constexpr float kClipperTip = 1.2f;
// The slots sit on the trimmed nails, a little in front of the hand.
constexpr float kSlotV = 0.835f;
constexpr float kSlotDepth = 0.8f;
const Vec3 kBinAt{1.8f, 3.6f, kSlotDepth};

engine::Camera* CloseUp() {
  GameController* game = GameController::instance.Get();
  SceneObject* camera = game ? game->MainCamera2D.Get() : nullptr;
  return camera ? camera->GetComponent<engine::Camera>() : nullptr;
}

// A panel of the hand: a look in slot 0 and the one the tool paints away laid over it in
// slot 1; painting is switched on in its step.
SceneObject& HandPanel(SceneObject& stage, const std::string& name, bool shown) {
  auto overlay = engine::Material::Create(engine::Material::kSeeThrough, name + "Overlay");
  SceneObject& panel = scenekit::Shape(stage, name, engine::Mesh::Quad(kHandWidth, kHandHeight),
                                       {scenekit::Picture(name + "Look", nullptr), overlay}, kHandAt);
  panel.AddComponent<paint::Paintable>().SetEnabled(false);
  auto& texture = panel.AddComponent<paint::PaintableTexture>();
  texture.slot = 1;
  texture.SetEnabled(false);
  panel.SetActive(shown);
  return panel;
}

// A tool the touch kit carries while the step holds it, kept to the hand's box.
SceneObject& HandTool(SceneObject& stage, const char* name, Vec3 waiting, const art::ToolLook& look) {
  scenekit::ToolStage setup;
  setup.rest = waiting;
  setup.clamp.x = {true, -2.4f, 2.4f};
  setup.clamp.y = {true, -3.4f, 3.0f};
  setup.keepsSelection = true;
  setup.view = CloseUp();
  SceneObject& tool = scenekit::Tool(stage, name, setup);
  art::DrawTool(tool, "Picture", look);
  tool.SetActive(false);
  return tool;
}

// The brush at the tool's working end, at the hand's depth; it reveals the look it is given.
SceneObject& Painter(SceneObject& tool, const char* name, float tip, float radius) {
  SceneObject& painter = tool.CreateChild(name);
  painter.transform.SetLocalPosition({0.0f, tip, kHandAt.z - NailsCuttingController::kToolRest.z});
  auto& brush = painter.AddComponent<paint::SphereBrush>();
  brush.radius = radius;
  brush.blendMode = {paint::BlendKind::ReplaceCustom, Color::White, nullptr, engine::Vec4(1.0f)};
  return painter;
}

std::shared_ptr<engine::AnimatorController> Snipping() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Snip", 0.25f, true}};
  controller->defaultState = "Snip";
  return controller;
}

void BuildHand(SceneObject& stage, NailsCuttingController& care) {
  scenekit::Shape(stage, "Backdrop", engine::Mesh::Quad(30.0f, 30.0f),
                  {scenekit::Plain("HandCareBackdrop", palette::Lilac, engine::Material::kUnlit)}, {0.0f, 0.0f, 6.0f});
  const nail_art::HandLooks hands = nail_art::DrawHands();
  care.CleanNails = hands.rough;
  care.DirtNails = hands.dirt;
  care.roughHairs = hands.tufts;
  care.straightHairs = hands.straight;
  care.LongNails = hands.straight;
  care.CuttedNails = hands.cut;
  care.HandCleanPlane = &HandPanel(stage, "HandCleanPlane", true);
  care.HairStraightPlane = &HandPanel(stage, "HairStraightPlane", false);
  care.NailCuttingPlane = &HandPanel(stage, "NailCuttingPlane", false);
}

void BuildTools(SceneObject& stage, NailsCuttingController& care) {
  const Vec3 waiting{kWaitingX, NailsCuttingController::kToolRest.y, NailsCuttingController::kToolRest.z};
  SceneObject& cloth = HandTool(stage, "CleaningCloth", waiting,
                                art::ToolLook("tools/towel", 1.2f).Colour("body", palette::Aqua).Colour("shade", palette::AquaDark));
  care.CleaningCloth = &cloth;
  care.HandCleanPainter = &Painter(cloth, "HandCleanPainter", kClothTip, 0.45f);

  SceneObject& comb = HandTool(stage, "HairBrush", waiting, art::ToolLook("tools/comb", 1.4f).Skin(nullptr, palette::Candy));
  care.HairBrush = &comb;
  care.HairBrushPainter = &Painter(comb, "HairBrushPainter", kCombTip, 0.4f);

  SceneObject& clipper = HandTool(stage, "NailCutter", NailsCuttingController::kToolRest,
                                  art::ToolLook("tools/clipper", 1.6f, {0.5f, 0.55f}).Skin(nullptr, palette::Coral));
  care.NailCutter = &clipper;
  care.cuttedNailsPainter = &Painter(clipper, "cuttedNailsPainter", kClipperTip, 0.35f);
  auto& snipping = clipper.AddComponent<engine::Animator>();
  snipping.SetController(Snipping());
  care.NailCutterAnim = &snipping;
  scenekit::EffectLook clippings = scenekit::EffectLook::Stream(Color::White);
  clippings.size = 0.08f;
  care.NailCutterPartcles = &scenekit::Effect(clipper, "NailCutterPartcles", {0.0f, kClipperTip, 0.2f}, clippings);
}

// Where the slot of the nail at `index` is on the hand.
Vec3 SlotAt(int index) {
  const float u = nail_art::kNailU[index];
  return {kHandAt.x + (u - 0.5f) * kHandWidth, kHandAt.y + (0.5f - kSlotV) * kHandHeight, kSlotDepth};
}

void BuildNailtable(SceneObject& stage, NailsCuttingController& care) {
  SceneObject& table = stage.CreateChild("Nailtable");
  auto& counter = table.AddComponent<NailCounter>();
  for (int i = 0; i < static_cast<int>(std::size(nail_art::kNailU)); ++i) {
    SceneObject& slot = table.CreateChild("NailSlot" + std::to_string(i));
    slot.transform.SetLocalPosition(SlotAt(i));
    slot.AddComponent<engine::BoxCollider>().SetSize({0.45f, 0.5f, 1.0f});
    auto& detector = slot.AddComponent<NailCollisionDetector>();
    detector.position = SlotAt(i) - Vec3(0.0f, 0.0f, 0.05f);
    counter.nailColliders.emplace_back(&slot);
  }
  care.Nailtable = &table;

  // The bin, up in the corner away from the nails.
  SceneObject& bin = stage.CreateChild("NailBin");
  bin.transform.SetLocalPosition(kBinAt);
  bin.AddComponent<engine::SpriteRenderer>().SetSprite(engine::Sprite::FromTexture(
      engine::RenderEmoji("\U0001F5D1", 96), {0.5f, 0.5f}, 96.0f / 0.9f));
  bin.AddComponent<engine::BoxCollider>().SetSize({0.9f, 0.9f, 1.0f});
  bin.AddComponent<NaildestoryControl>().destroy = true;
}

void BuildNailsCutting(SceneObject& root) {
  auto& care = root.AddComponent<NailsCuttingController>();
  auto& ambience = root.AddComponent<engine::AudioSource>();
  ambience.clip = engine::AudioClip::Make("HandCareAmbience", 6.0f);
  ambience.loop = true;

  SceneObject& stage = root.CreateChild("Stage");
  stage.transform.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  stage.transform.SetLocalPosition(kCloseUpAt - Vec3(0.0f, 0.0f, kStageAhead));
  BuildHand(stage, care);
  BuildTools(stage, care);
  BuildNailtable(stage, care);
}

// A piece follows the finger that dragged it out of the panel; its kinematic body lets
// the slots and the bin feel it.
void BuildNailPiece(SceneObject& piece, engine::Color colour) {
  piece.SetTag("Player");
  piece.AddComponent<engine::SpriteRenderer>().SetSprite(nail_art::NailPiece(colour, 0.42f));
  piece.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.5f, 1.0f});
  auto& body = piece.AddComponent<engine::RigidBody>();
  body.SetKinematic(true);
  body.SetUseGravity(false);
  piece.AddComponent<NailPrfTriggerCheck>();
  piece.AddComponent<touch::Selectable>();
  piece.AddComponent<touch::FingerUpdater>();
  piece.AddComponent<touch::ManualTranslator>().camera = CloseUp();
}

}  // namespace

std::string nails_cutting::NailPieceTemplate(int index) { return "NailPiece" + std::to_string(index); }

void RegisterNailsCuttingTemplate(engine::World& world) {
  world.Templates().Register("NailsCuttingController", BuildNailsCutting);
  const std::vector<engine::Color> colours = nail_art::NailPieceColours();
  for (size_t i = 0; i < colours.size(); ++i) {
    const engine::Color colour = colours[i];
    world.Templates().Register(nails_cutting::NailPieceTemplate(static_cast<int>(i)),
                               [colour](SceneObject& piece) { BuildNailPiece(piece, colour); });
  }
}
