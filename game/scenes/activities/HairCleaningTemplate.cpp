/*
 * Builds the whole hair wash as one object tree: a stage with the head, hair panels, foam spots,
 * bubbles and tools, and a controller that is handed references to the parts it runs. Pictures and
 * tool materials are gathered first, since the panels and brushes are made from them. Tools carry
 * a tip at the hair's depth, where brushes paint and trigger colliders meet the spots and bubbles.
 * Later phases' panels start inactive and their tools off screen. The builder is registered under
 * the controller's name.
 */
#include "game/scenes/activities/HairCleaningTemplate.h"

#include <string>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/particles.h"
#include "engine/sprite_renderer.h"
#include "game/activities/grooming/HairCleaner.h"
#include "game/activities/grooming/HairCleaningController.h"
#include "game/activities/grooming/ParticleCollisionController.h"
#include "game/core/GameController.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/HairCleaningArt.h"
#include "game/scenes/art/HintMotion.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"
#include "game/scenes/art/ToolArt.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/local_position_constraint.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using MaterialPtr = scenekit::MaterialPtr;
using scenekit::EffectLook;
using scenekit::Picture;
using scenekit::Plain;
using scenekit::Shape;

// Everything below is laid out on a stage that faces the close-up camera: +X to the right
// of the screen, +Y up, +Z away from the camera. The hair panels sit at depth 0.
const Vec3 kHairPanelAt{-3.5f, -0.5f, 0.0f};
// Used for the panel mesh and for placing the spots and bubbles, so they stay matched to the
// picture. Centred on x = -3.5, the panel runs from -6.75 to -0.25.
constexpr float kHairPanelSize = 6.5f;
// Tools rest below and left of the hair, or wait off screen until their phase.
const Vec3 kBottleRest{-9.1f, -3.6f, -2.256f};
// At x = -14 a waiting tool is outside the -10 to 0 range that tools are held to while in use.
const Vec3 kRemoverWaiting{-14.0f, -2.91f, -3.66f};
const Vec3 kDryerWaiting{-14.0f, -4.0f, -1.110001f};
// Unlike the dryer and spray can, the brush starts at a place inside the range.
const Vec3 kBrushRest{-8.4f, -4.0f, -4.227798f};
const Vec3 kSprayWaiting{-14.0f, -4.0f, -4.227798f};
// The working ends sit this far above a tool's grip, at the depth of the hair.
constexpr float kTipHeight = 0.9f;

// A hair panel: the picture in slot 0 (and an overlay in slot 1), painted while the
// activity switches its painting components on.
SceneObject& HairPanel(SceneObject& stage, const std::string& name, std::vector<MaterialPtr> materials,
                       int paintedSlot) {
  SceneObject& panel =
      Shape(stage, name, engine::Mesh::Quad(kHairPanelSize, kHairPanelSize), std::move(materials), kHairPanelAt);
  // The painting components start switched off, so a panel takes no paint before its phase.
  panel.AddComponent<paint::Paintable>().SetEnabled(false);
  auto& texture = panel.AddComponent<paint::PaintableTexture>();
  // Must name a slot the panel has a material for; strokes change that layer and leave the other
  // alone.
  texture.slot = paintedSlot;
  texture.SetEnabled(false);
  return panel;
}

// Tools follow the fingers in the close-up and keep to the box around the hair. Tools
// selected once for a whole phase keep their selection when the finger lifts; the others
// are taken with every touch.
SceneObject& Tool(SceneObject& stage, const char* name, Vec3 at, bool keepsSelection, engine::Camera* view) {
  scenekit::ToolStage setup;
  setup.rest = at;
  // The grip is limited, not the tip. With the tip 0.9 higher, a y range of -5 to 2.5 lets the tip
  // of an upright tool go from -4.1 to 3.4, which covers the hair panel's -3.75 to 2.75.
  setup.clamp.x = {true, -10.0f, 0.0f};
  setup.clamp.y = {true, -5.0f, 2.5f};
  setup.keepsSelection = keepsSelection;
  // May be null when there is no main scene camera.
  setup.view = view;
  return scenekit::Tool(stage, name, setup);
}

// The working end of a tool, pushed in to the hair's depth.
SceneObject& Tip(SceneObject& tool, const char* name) {
  SceneObject& tip = tool.CreateChild(name);
  // Cancels the tool's own depth. A bottle resting at z = -2.256 gets a tip at +2.256, which is 0
  // on the stage, level with the hair. The depth is read once, so the tool must be in place before
  // its tip is made and keep that depth afterwards.
  tip.transform.SetLocalPosition({0.0f, kTipHeight, -tool.transform.LocalPosition().z});
  return tip;
}

// Puts the brush on a tip of its own and returns it, so callers can set its blend mode or add
// colliders to the same object.
paint::SphereBrush& Brush(SceneObject& tool, const char* name, float radius) {
  auto& brush = Tip(tool, name).AddComponent<paint::SphereBrush>();
  brush.radius = radius;
  return brush;
}

// Painting with this uncovers another picture where the brush passes, instead of laying down one
// flat colour.
paint::BlendMode Reveal(std::shared_ptr<engine::Texture> picture) {
  return {paint::BlendKind::ReplaceCustom, Color::White, std::move(picture), engine::Vec4(1.0f)};
}

std::shared_ptr<engine::AnimatorController> Squeeze() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Idle", 0.0f, false}, {"soapBottle", 0.3f, false}};
  controller->defaultState = "Idle";
  // Leads back to Idle with no condition to meet, so a squeeze ends by itself and can be started
  // again.
  controller->transitions.push_back({"soapBottle", "Idle", {}, 1.0f});
  return controller;
}

// The shop's skins live on the main scene's shared tool materials; a build without the
// main scene (a template's own copy) gets plain stand-ins.
struct ToolLooks {
  MaterialPtr bottle, shower, brush;
  engine::Camera* closeUp = nullptr;
};

ToolLooks Looks() {
  // Filled in the order the fields are declared: bottle, shower, brush. Keep the two in step, as
  // all three have the same type and a swap would still compile.
  ToolLooks looks{Plain("soapBottle", {0.6f, 0.8f, 1.0f, 1.0f}), Plain("shower", {0.8f, 0.85f, 0.9f, 1.0f}),
                  Plain("hairBrush", {0.9f, 0.5f, 0.6f, 1.0f})};
  if (GameController* game = GameController::instance.Get()) {
    // Each material is checked by itself, so one that is not set keeps its plain look while the
    // others take the shop's skin.
    if (game->soapBottle) looks.bottle = game->soapBottle;
    if (game->shower) looks.shower = game->shower;
    if (game->hairBrush) looks.brush = game->hairBrush;
    if (SceneObject* camera = game->MainCamera2D.Get()) looks.closeUp = camera->GetComponent<engine::Camera>();
  }
  return looks;
}

// Layers go from back to front: wall at depth 6, head at 0.3, hair at 0. The three hair panels
// share one place, so the two for later phases start inactive and do not cover the first.
void BuildPanels(SceneObject& stage, HairCleaningController& wash, const art::HairWashArt& art) {
  // The close-up's own wall, so the salon behind never shows around the head.
  Shape(stage, "Backdrop", engine::Mesh::Quad(40.0f, 40.0f), {Plain("Backdrop", {0.99f, 0.9f, 0.93f, 1.0f},
        engine::Material::kUnlit)}, kHairPanelAt + Vec3(0.0f, 0.0f, 6.0f));
  Shape(stage, "Head", engine::Mesh::Quad(kHairPanelSize + 1.0f, kHairPanelSize + 1.0f), {Picture("Head", art.head)},
        kHairPanelAt + Vec3(0.0f, -0.8f, 0.3f));
  auto overlay = Picture("HairOverlay", art.clear);
  // The overlay starts with zero alpha on top of a clear texture, so the dirty hair shows
  // unchanged at first.
  overlay->SetMainColor(Color::White.WithAlpha(0.0f));
  wash.SpritePanel = &HairPanel(stage, "SpritePanel", {Picture("Hair", art.dirty.front()), overlay}, 0);
  SceneObject& style = HairPanel(stage, "StyleSpritePanel", {Picture("StyleHair", art.dry)}, 0);
  style.SetActive(false);
  wash.StyleSpritePanel = &style;
  // Here the style picture lies in slot 0 and the clear layer in slot 1 takes the spray, so colour
  // never alters the style beneath it.
  SceneObject& paint =
      HairPanel(stage, "PaintSpritePanel",
                {Picture("PaintHair", art.styles.front()), Picture("PaintLayer", art.clear)}, 1);
  paint.SetActive(false);
  wash.PaintSpritePanel = &paint;
}

// Points of a grid over the hair panel that lie on the hair, in the stage's units.
std::vector<Vec3> OnTheHair(float spacing, float depth) {
  // Starts half a step in from the top left and goes row by row. For a spacing of 0.5 the rows run
  // from y = 3.0 down to -3.0, 13 in all. Stage y points up while v runs down, hence the minus in
  // the v coordinate; u and v come from dividing by the panel's size. Points off the hair are
  // dropped.
  std::vector<Vec3> points;
  const float half = kHairPanelSize * 0.5f;
  for (float y = half - spacing * 0.5f; y > -half; y -= spacing)
    for (float x = -half + spacing * 0.5f; x < half; x += spacing)
      if (art::InHair(0.5f + x / kHairPanelSize, 0.5f - y / kHairPanelSize))
        points.push_back(kHairPanelAt + Vec3(x, y, depth));
  return points;
}

void BuildSpotsAndBubbles(SceneObject& stage, HairCleaningController& wash) {
  const auto foamLook = Plain("Foam", Color::White);
  SceneObject& spots = stage.CreateChild("SpraySpots");
  for (const Vec3& at : OnTheHair(0.85f, 0.0f)) {
    // The count is taken before the child is added, so names begin at Spot0.
    SceneObject& spot = spots.CreateChild("Spot" + std::to_string(spots.ChildCount()));
    // The tag "Bubble" marks these spots, where foam appears; the bubbles themselves are tagged
    // "Pop". Code that compares tags depends on this pairing.
    spot.SetTag("Bubble");
    spot.transform.SetLocalPosition(at);
    // Slightly smaller than the 0.85 spacing, so neighbouring boxes do not overlap. The depth of 1
    // reaches half a unit to each side of the hair.
    spot.AddComponent<engine::BoxCollider>().SetSize({0.8f, 0.8f, 1.0f});
    SceneObject& foam = spot.CreateChild("Foam");
    // The puffs sit at x = -0.2, 0 and 0.2 with the middle one raised by 0.15, and 0.3 nearer the
    // camera so that they stand in front of the hair.
    for (int puff = 0; puff < 3; ++puff)
      Shape(foam, "Puff" + std::to_string(puff), engine::Mesh::Sphere(0.25f, 8, 4), {foamLook},
            {0.2f * static_cast<float>(puff - 1), 0.15f * static_cast<float>(puff % 2), -0.3f});
    // The foam is hidden as a group; turning on this one object shows all its puffs.
    foam.SetActive(false);
  }
  const auto bubbleLook = Plain("Bubble", Color(0.85f, 0.95f, 1.0f, 0.6f), engine::Material::kSeeThrough);
  SceneObject& bubbles = stage.CreateChild("Bubbles");
  // A closer grid than the spots', set 0.1 towards the camera so the bubbles lie over the picture.
  for (const Vec3& at : OnTheHair(0.5f, -0.1f)) {
    SceneObject& bubble = Shape(bubbles, "Bubble" + std::to_string(bubbles.ChildCount()),
                                engine::Mesh::Sphere(0.22f, 8, 4), {bubbleLook}, at);
    bubble.SetTag("Pop");
    bubble.AddComponent<engine::BoxCollider>().SetSize({0.45f, 0.45f, 1.0f});
    // Listed with the controller as well as tagged, in the grid's order from the top row down.
    wash.Bubbles.emplace_back(&bubble);
  }
}

void BuildBottleAndRemover(SceneObject& stage, HairCleaningController& wash, const ToolLooks& looks,
                           const art::HairWashArt& art) {
  SceneObject& bottle = Tool(stage, "spraybottle", kBottleRest, false, looks.closeUp);
  bottle.GetComponent<touch::LocalPositionConstraint>()->SetEnabled(true);
  SceneObject& body = art::DrawTool(bottle, "BottleBody",
                                    art::ToolLook("tools/shampoo")
                                        .Skin(looks.bottle, art::palette::Aqua)
                                        .Colour("accent", art::palette::Candy));
  // The animator is on the body, below the tool that is dragged, so a squeeze can play without
  // touching the tool's own position.
  body.AddComponent<engine::Animator>().SetController(Squeeze());
  SceneObject& nozzle = Tip(bottle, "Nozzle");
  auto& spray = nozzle.AddComponent<engine::SphereCollider>();
  spray.SetRadius(0.3f);
  // A trigger reports what it overlaps without pushing it, so the nozzle can sweep through the
  // spots' boxes.
  spray.SetTrigger(true);
  nozzle.AddComponent<HairCleaner>();
  wash.spraybottle = &bottle;
  wash.BubbleParticles = &scenekit::Effect(bottle, "BubbleParticles", {0.0f, kTipHeight, 0.0f}, EffectLook::Stream(Color::White));

  SceneObject& remover = Tool(stage, "MainRemover", kRemoverWaiting, false, looks.closeUp);
  remover.GetComponent<touch::LocalPositionConstraint>()->SetEnabled(true);
  art::DrawTool(remover, "ShowerHead", art::ToolLook("tools/shower", 2.4f, {0.5f, 0.3f}).Skin(looks.shower, art::palette::Aqua));
  // The brush and the trigger below share one object and a radius of 0.6, so bubbles are met over
  // the same area that the water paints as washed hair. Change both radii together.
  paint::SphereBrush& rinse = Brush(remover, "Rinse", 0.6f);
  rinse.blendMode = Reveal(art.washed);
  auto& reach = rinse.Object().AddComponent<engine::SphereCollider>();
  reach.SetRadius(0.6f);
  reach.SetTrigger(true);
  rinse.Object().AddComponent<ParticleCollisionController>();
  auto& water = remover.AddComponent<engine::AudioSource>();
  water.clip = engine::AudioClip::Make("ShowerWater", 2.0f);
  water.loop = true;
  // Two fields, differing in one capital letter, refer to this same shower tool; replacing it
  // means setting both.
  wash.MainRemover = &remover;
  wash.Mainremover = &remover;
  wash.ShowerSound = &water;
  wash.PopParticles = &scenekit::Effect(remover, "PopParticles", {0.0f, kTipHeight, 0.0f},
                                       EffectLook::Stream(Color(0.6f, 0.85f, 1.0f, 1.0f)));
}

void BuildDryerBrushAndSpray(SceneObject& stage, HairCleaningController& wash, const ToolLooks& looks,
                             const art::HairWashArt& art) {
  SceneObject& dryer = Tool(stage, "Dryer", kDryerWaiting, true, looks.closeUp);
  SceneObject& dryerBody = art::DrawTool(dryer, "DryerBody", art::ToolLook("tools/dryer", 2.2f, {0.5f, 0.45f}).Skin(nullptr, art::palette::Grape));
  // Hangs from the dryer's body and is not handed to the controller, so it follows the body when
  // that is shown or hidden.
  scenekit::Effect(dryerBody, "HotAir", {0.0f, kTipHeight, 0.0f}, EffectLook::Stream(Color(1.0f, 0.9f, 0.8f, 0.7f)));
  // The dryer paints the spiky picture over the hair, with the widest brush of the wash at 0.9.
  Brush(dryer, "DryerBrush", 0.9f).blendMode = Reveal(art.spiky);
  wash.Dryer = &dryer;

  SceneObject& brush = Tool(stage, "StylingBrush", kBrushRest, true, looks.closeUp);
  art::DrawTool(brush, "BrushModel", art::ToolLook("tools/hairbrush", art::kHairBrushHeight, art::kHairBrushGrip).Skin(looks.brush, art::palette::Candy));
  wash.StylingBrush = &brush;
  // The controller gets the tip object, not the brush component. No picture is set on this brush
  // here, as the style to reveal depends on a later choice.
  wash.StylePainter = &Brush(brush, "StylePainter", 0.6f).Object();

  SceneObject& can = Tool(stage, "HairSpray", kSprayWaiting, true, looks.closeUp);
  SceneObject& label = can.CreateChild("Label");
  // On the white band of the can's picture.
  label.transform.SetLocalPosition({0.0f, -0.18f, -0.05f});
  // Begins with the first colour's label, matching index 0 of the colour list.
  label.AddComponent<engine::SpriteRenderer>().SetSprite(art.labels.front());
  art::DrawTool(can, "Can", art::ToolLook("tools/spraycan"));
  wash.HairSpray = &can;
  wash.HairSprayPainter = &Brush(can, "HairSprayPainter", 0.7f).Object();
  wash.hairSprayparticles = &scenekit::Effect(can, "hairSprayparticles", {0.0f, kTipHeight, 0.0f}, EffectLook::Stream(Color::White));
}

void BuildHairCleaning(SceneObject& root) {
  GameController* game = GameController::instance.Get();
  // Without a game controller the head is drawn in fur tone 0.
  const art::HairWashArt art = art::DrawHairWashArt(game ? game->skinToneIndex : 0);
  const ToolLooks looks = Looks();
  auto& wash = root.AddComponent<HairCleaningController>();
  auto& ambience = root.AddComponent<engine::AudioSource>();
  ambience.clip = engine::AudioClip::Make("HairWashAmbience", 6.0f);
  ambience.loop = true;

  // The stage is placed so that the hair panel lands where the kept front hair hangs.
  SceneObject& stage = root.CreateChild("Stage");
  stage.transform.SetLocalEulerAngles(hair_cleaning::kFrontHairEuler);
  stage.transform.SetLocalScale(Vec3(hair_cleaning::kFrontHairScale));
  // The panel's offset is scaled, turned and taken away from the target, so the panel's centre
  // lands exactly on it. The rotation has to be set before this line, since it is read back here.
  // PlaceStage uses the same rule for the front-hair stage.
  stage.transform.SetLocalPosition(hair_cleaning::kFrontHairPosition - stage.transform.LocalRotation() *
                                                                          (hair_cleaning::kFrontHairScale * kHairPanelAt));

  BuildPanels(stage, wash, art);
  BuildSpotsAndBubbles(stage, wash);
  BuildBottleAndRemover(stage, wash, looks, art);
  BuildDryerBrushAndSpray(stage, wash, looks, art);
  // Half a unit in front of the hair, so the puff is not hidden behind the panel.
  wash.sparkle = &scenekit::Effect(stage, "sparkle", kHairPanelAt + Vec3(0.0f, 0.0f, -0.5f), EffectLook::Puff(Color::Yellow));
  // The hand points down at the bottle and taps towards it.
  SceneObject& hint = stage.CreateChild("hairSprayIndication");
  // Stands 2.1 above the bottle's grip, at y = -1.5, and at the same depth.
  hint.transform.SetLocalPosition(kBottleRest + Vec3(0.0f, 2.1f, 0.0f));
  hint.transform.SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
  hint.AddComponent<engine::SpriteRenderer>().SetSprite(
      engine::Sprite::FromTexture(art::VectorTexture("ui/hand", 96, 96), {0.5f, 0.5f}, 96.0f));
  hint.AddComponent<HintMotion>().reach = 1.0f;
  hint.SetActive(false);
  wash.hairSprayIndication = &hint;

  // These are the same texture objects that the panels and brushes above were given, not further
  // copies. `Transparent`, for one, is also the clear layer of the overlay and of the paint panel.
  wash.WashedHairs = art.washed;
  wash.HairsCap = art.capped;
  wash.DryHairs = art.dry;
  wash.HairSpikes = art.spiky;
  wash.Transparent = art.clear;
  wash.Hairs = art.dirty;
  wash.HairStyles = art.styles;
  // Paint patterns go with the styles by index, and the labels with the colours, so each pair of
  // lists must keep its order and length.
  wash.HairPaintStyles = art.paintPatterns;
  wash.HairColors = art.colours;
  wash.HairSprays = art.labels;
}

}  // namespace

void RegisterHairCleaningTemplate(engine::World& world) {
  // Registering stores the builder under this name; nothing is built until the template is asked
  // for, and the string must match the name used to ask.
  world.Templates().Register("HairCleaningController", BuildHairCleaning);
}
