/*
 * Makes the pieces that back-hair activities are put together from. BuildStage comes first,
 * because planes and tools hang under its object and the tools follow its camera. Planes start
 * hidden with painting off, and each tool's brush is set at the hair's depth while the tool itself
 * stays nearer the viewer. EnsureHolder is separate: it hangs one hidden mesh behind the cat's
 * head and keeps it in the GameController.
 */
#include "game/scenes/activities/BackHairStage.h"

#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/sprite_renderer.h"
#include "game/core/GameController.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/FrontHairStage.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ToolArt.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"
#include "kits/touch/manual_translator.h"

namespace back_hair {

namespace {

using engine::SceneObject;
using engine::Vec3;
using scenekit::Picture;
using scenekit::Plain;
using scenekit::Shape;

// The spray can waits off the screen at the left, in front of the hair.
const Vec3 kCanWaiting{-12.0f, -4.5f, 5.0f};
// The working ends of the tools, up from their grips.
constexpr float kTipHeight = 1.0f;

}  // namespace

Stage BuildStage(SceneObject& root, const art::BackHairArt& art) {
  SceneObject& stage = root.CreateChild("Stage");
  front_hair::PlaceStage(stage.transform);
  // Larger z is farther from the viewer: tools wait at 5 or 6, the hair hangs at 8.2, the head at
  // 8.5 and this backdrop at 14.2.
  Shape(stage, "Backdrop", engine::Mesh::Quad(60.0f, 60.0f),
        {Plain("Backdrop", art::palette::Blush, engine::Material::kUnlit)}, kPlaneAt + Vec3(0.0f, 0.0f, 6.0f));
  Shape(stage, "HeadFromBehind", engine::Mesh::Quad(kHeadPictureSize, kHeadPictureSize), {Picture("Head", art.head)},
        kPlaneAt + kHeadPictureFromPlane);
  // Stays null when the controller, its close-up camera object or the Camera component is absent;
  // Tool passes it on as it is.
  engine::Camera* closeUp = nullptr;
  if (GameController* game = GameController::instance.Get())
    if (SceneObject* camera = game->MainCamera2D.Get()) closeUp = camera->GetComponent<engine::Camera>();
  return {stage, closeUp};
}

SceneObject& HairPlane(SceneObject& stage, const char* name, const art::BackHairArt::TexturePtr& hair,
                       const art::BackHairArt::TexturePtr& over, int paintedSlot, Vec3 nudge) {
  // The order of the materials fixes the slots: `hair` is slot 0 and `over` is slot 1.
  SceneObject& plane = Shape(stage, name, engine::Mesh::Quad(kPlaneSize, kPlaneSize),
                             {Picture(std::string(name) + "Hair", hair), Picture(std::string(name) + "Over", over)},
                             kPlaneAt + nudge);
  plane.AddComponent<paint::Paintable>().SetEnabled(false);
  auto& worked = plane.AddComponent<paint::PaintableTexture>();
  worked.slot = paintedSlot;
  worked.SetEnabled(false);
  plane.SetActive(false);
  return plane;
}

SceneObject& Tool(const Stage& stage, const char* name, Vec3 waiting) {
  scenekit::ToolStage setup;
  setup.rest = waiting;
  // The plane is 7.5 wide about x -3.5, so it spans -7.25 to 0.25; the limits leave a quarter unit
  // more on each side.
  setup.clamp.x = {true, -7.5f, 0.5f};
  // These limits hold the grip, while the tip is 1 unit higher: it travels from -5.5 to 3, past
  // the plane's edges at -5.35 and 2.15.
  setup.clamp.y = {true, -6.5f, 2.0f};
  setup.keepsSelection = true;
  setup.view = stage.closeUp;
  return scenekit::Tool(stage.stage, name, setup);
}

paint::SphereBrush& Tip(SceneObject& tool, const char* name, float radius, Vec3 waiting) {
  SceneObject& tip = tool.CreateChild(name);
  // Bridges the gap in depth: a tool waiting at z 5 gets its tip 3.2 deeper, at 8.2. `waiting`
  // must be the position given to Tool, or the sphere misses the hair.
  tip.transform.SetLocalPosition({0.0f, kTipHeight, kPlaneAt.z - waiting.z});
  auto& brush = tip.AddComponent<paint::SphereBrush>();
  brush.radius = radius;
  tool.GetComponent<touch::ManualTranslator>()->tip = &tip;
  return brush;
}

SprayCan BuildSprayCan(const Stage& stage, const art::BackHairArt& art) {
  SceneObject& can = Tool(stage, "HairSpray", kCanWaiting);
  SceneObject& label = can.CreateChild("Label");
  // On the white band of the can's picture.
  label.transform.SetLocalPosition({0.0f, -0.18f, -0.05f});
  label.AddComponent<engine::SpriteRenderer>().SetSprite(art.labels.front());
  art::DrawTool(can, "Can", art::ToolLook("tools/spraycan"));
  paint::SphereBrush& spray = Tip(can, "HairSprayPainter", 0.8f, kCanWaiting);
  // Leaves at the tip's height but at the can's own depth, in front of the hair.
  engine::ParticleEffect& cloud =
      scenekit::Effect(can, "haircolorParticles", {0.0f, kTipHeight, 0.0f}, scenekit::EffectLook::Stream(engine::Color::White));
  return {can, spray.Object(), cloud};
}

void EnsureHolder(engine::Scene& scene, GameController& game) {
  if (game.BackHairSprite) return;
  SceneObject& back = scene.CreateObject("BackHairSprite");
  // kHead is the skull drawn in the close-up: its centre is 2.6 - 0.48 = 2.12 above the plane's
  // and its radius 2.4.
  kept_hair::HangBehindHead(back, game, kHead);
  auto& renderer = back.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMesh(engine::Mesh::Quad(kPlaneSize, kPlaneSize));
  renderer.SetSharedMaterials({Plain("Braid", engine::Color::White, engine::Material::kUnlit),
                               Plain("BraidColour", engine::Color::White.WithAlpha(0.0f), engine::Material::kUnlit)});
  // Two switches: activating the object later does not show this mesh until its renderer is
  // enabled too.
  renderer.SetEnabled(false);
  back.SetActive(false);
  game.BackHairSprite = &back;
}

}  // namespace back_hair
