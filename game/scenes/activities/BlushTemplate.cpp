#include "game/scenes/activities/BlushTemplate.h"

#include "engine/audio.h"
#include "engine/mesh_renderer.h"
#include "engine/particles.h"
#include "game/activities/makeover/BlushController.h"
#include "game/core/GameController.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/BlushArt.h"
#include "game/scenes/activities/FaceShownNow.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ToolModels.h"
#include "kits/paint/sphere_brush.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// The brush tilts its bristles into the face and its handle out towards the camera.
const Vec3 kBrushTilt{-35.0f, 0.0f, 20.0f};
constexpr float kTipHeight = 1.8f;
// At rest the bristles wait just below the muzzle, a little in front of the face, so a
// rub up either side brings them onto a cheek.
const Vec3 kTipFromFace{0.0f, -1.9f, 0.4f};
// Where the brush waits before it slides in: below the screen.
const Vec3 kComesFrom{0.0f, -5.0f, 0.0f};
// The cheeks lie back on the curve of the head; the ball reaches them from the rest depth.
constexpr float kBrushRadius = 1.0f;
// Where the face is when the scene has none to read (a template's own copy).
const Vec3 kFaceWithoutScene{-2.4f, 23.0f, 49.0f};
// Just in front of the face, towards the camera.
constexpr float kOutlineLift = 0.03f;

GameController* Game() { return GameController::instance.Get(); }

std::shared_ptr<engine::Material> BrushSkin() {
  if (GameController* game = Game(); game && game->paintBrush) return game->paintBrush;
  return scenekit::Plain("paintBrush", engine::Color::White);
}

// The first of the models until the player picks one; the tool manager swaps it.
void BuildBrush(SceneObject& painter, BlushController& activity) {
  SceneObject& brush = painter.CreateChild("Blusher");
  brush.transform.SetLocalEulerAngles(kBrushTilt);
  auto& model = brush.AddComponent<engine::SkinnedMeshRenderer>();
  model.SetSharedMesh(art::BlushBrushModel(0));
  model.SetSharedMaterials({BrushSkin(), scenekit::Plain("Bristles", art::palette::InnerEar)});

  SceneObject& tip = brush.CreateChild("PAINT");
  tip.transform.SetLocalPosition({0.0f, kTipHeight, 0.0f});
  tip.AddComponent<paint::SphereBrush>().radius = kBrushRadius;
  tip.SetActive(false);
  activity.PAINT = &tip;

  scenekit::EffectLook look = scenekit::EffectLook::Stream(art::palette::Candy);
  look.emissionRate = 30.0f;
  look.speed = 0.5f;
  look.size = 0.12f;
  look.spread = 70.0f;
  activity.Trailparticle = &scenekit::Effect(brush, "Trailparticle", {0.0f, kTipHeight, 0.0f}, look);
}

// A copy of the display face's shape in its place, wearing the dashed rings.
void BuildOutline(SceneObject& root, BlushController& activity) {
  SceneObject& outline = root.CreateChild("outLine");
  auto& renderer = outline.AddComponent<engine::MeshRenderer>();
  auto look = engine::Material::Create(engine::Material::kSeeThrough, "CheekOutline");
  look->SetMainTexture(blush_art::CheekOutline());
  renderer.SetSharedMaterial(look);
  const GameController* game = Game();
  const auto* face = game && game->FACE2 ? game->FACE2->GetComponent<engine::SurfaceRenderer>() : nullptr;
  if (face && face->SharedMesh()) {
    renderer.SetSharedMesh(face->SharedMesh());
    const engine::Transform& shape = game->FACE2->transform;
    outline.transform.SetPosition(shape.Position() + Vec3(0.0f, 0.0f, kOutlineLift));
    outline.transform.SetRotation(shape.Rotation());
    outline.transform.SetLocalScale(shape.LossyScale());
  } else {
    renderer.SetSharedMesh(engine::Mesh::Quad(3.6f, 3.0f));
  }
  outline.SetActive(false);
  activity.outLine = &outline;
}

}  // namespace

void RegisterBlushTemplate(engine::World& world, std::function<void(BlushController&)> adjust) {
  world.Templates().Register("BlushController", [adjust](SceneObject& root) {
    const GameController* game = Game();
    const Vec3 face = game && game->FACE ? game->FACE->transform.Position() : kFaceWithoutScene;
    const Vec3 tipInPainter = engine::QuatFromEuler(kBrushTilt) * Vec3(0.0f, kTipHeight, 0.0f);
    root.transform.SetLocalPosition(face + kTipFromFace - BlushController::kPainterRest - tipInPainter);
    auto& activity = root.AddComponent<BlushController>();
    activity.blushTextures = blush_art::BlushPatterns(FaceShownNow());

    scenekit::ToolStage stage;
    stage.rest = BlushController::kPainterRest + kComesFrom;
    SceneObject& painter = scenekit::Tool(root, "Painter", stage);
    activity.Painter = &painter;
    BuildBrush(painter, activity);
    BuildOutline(root, activity);
    auto& own = root.AddComponent<engine::AudioSource>();
    own.clip = engine::AudioClip::Make("BlushBrushSwish", 1.2f);
    if (adjust) adjust(activity);
  });
}
