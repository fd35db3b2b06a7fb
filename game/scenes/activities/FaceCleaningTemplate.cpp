#include "game/scenes/activities/FaceCleaningTemplate.h"

#include <string>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/particles.h"
#include "game/activities/grooming/FaceCleaningController.h"
#include "game/activities/grooming/FaceCollisionController.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"
#include "kits/touch/local_position_constraint.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using scenekit::MaterialPtr;
using scenekit::Shape;

// The salon camera's pose on the face; the tools' stage hangs there, its -Z looking where
// the camera looks, so the tools' resting places read as distances in front of the lens.
const Vec3 kFacePose{-0.03f, 26.14f, 66.31f};
const Vec3 kFaceTurn{7.223f, -180.0f, 0.0f};
// The tools' depths in front of the lens; they rest beside the face, at screen left.
constexpr float kBottleDepth = 16.6f;
constexpr float kRemoverDepth = 12.86f;
// Where the face is when no salon is built around the template (its own test copy).
const Vec3 kFaceWhenAlone{-2.4f, 23.0f, 49.05f};
constexpr int kSpots = 20;
constexpr int kBubbles = 200;

// Where the face is, seen from the tools' stage, and how big it is on it.
struct FaceOnStage {
  Vec3 centre;
  engine::Vec2 size{3.6f, 3.0f};
};

FaceOnStage FindFace(const engine::Quat& stageTurn) {
  Vec3 world = kFaceWhenAlone;
  FaceOnStage face;
  if (GameController* game = GameController::instance.Get()) {
    if (SceneObject* display = game->FACE2.Get()) {
      world = display->transform.Position();
      if (auto* renderer = display->GetComponent<engine::SkinnedMeshRenderer>(); renderer && renderer->SharedMesh()) {
        const engine::Bounds& bounds = renderer->SharedMesh()->LocalBounds();
        const Vec3 scale = display->transform.LossyScale();
        face.size = {(bounds.max.x - bounds.min.x) * scale.x, (bounds.max.y - bounds.min.y) * scale.y};
      }
    }
  }
  face.centre = glm::inverse(stageTurn) * (world - kFacePose);
  return face;
}

engine::Camera* SalonView() {
  GameController* game = GameController::instance.Get();
  SceneObject* camera = game ? game->maincamera.Get() : nullptr;
  return camera ? camera->GetComponent<engine::Camera>() : nullptr;
}

// A tool the touch kit carries with the finger while it is selected, kept to a box
// around the face while its constraint is on.
SceneObject& Tool(SceneObject& stage, const char* name, Vec3 at, const FaceOnStage& face) {
  scenekit::ToolStage setup;
  setup.rest = at;
  setup.clamp.x = {true, face.centre.x - 9.0f, face.centre.x + 9.0f};
  setup.clamp.y = {true, face.centre.y - 6.0f, face.centre.y + 6.0f};
  setup.view = SalonView();
  SceneObject& tool = scenekit::Tool(stage, name, setup);
  tool.GetComponent<touch::LocalPositionConstraint>()->SetEnabled(true);
  return tool;
}

// The tool's reach: a trigger at the face's depth, ahead of the tool along the view.
SceneObject& Reach(SceneObject& tool, const char* name, const FaceOnStage& face, FaceCleaningController& wash,
                   bool spray) {
  SceneObject& reach = tool.CreateChild(name);
  reach.transform.SetLocalPosition({0.0f, 0.0f, face.centre.z - tool.transform.LocalPosition().z});
  auto& sphere = reach.AddComponent<engine::SphereCollider>();
  // The spray reaches one spot at a time; the remover's wider water pops a few bubbles at once.
  sphere.SetRadius(spray ? 0.2f : 0.5f);
  sphere.SetTrigger(true);
  auto& router = reach.AddComponent<FaceCollisionController>();
  router.isCleaningSpray = spray;
  router.faceCleaningController = &wash;
  reach.SetActive(false);
  return reach;
}

std::shared_ptr<engine::AnimatorController> Squeeze() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Idle", 0.0f, false}, {"soapBottle", 0.3f, false}};
  controller->defaultState = "Idle";
  controller->transitions.push_back({"soapBottle", "Idle", {}, 1.0f});
  return controller;
}

MaterialPtr ToolMaterial(MaterialPtr GameController::*field, const char* name, Color fallback) {
  if (GameController* game = GameController::instance.Get())
    if (MaterialPtr shared = game->*field) return shared;
  return scenekit::Plain(name, fallback);
}


// Beside the face, on the screen's left (the stage's +X), at `depth` in front of the lens.
Vec3 Beside(const FaceOnStage& face, float depth, float drop) {
  const Vec3 along = face.centre * (depth / -face.centre.z);
  const float scale = depth / -face.centre.z;
  return {along.x + (face.size.x * 0.5f + 1.2f) * scale, along.y - (face.size.y * drop) * scale, -depth};
}

void BuildBottle(SceneObject& stage, FaceCleaningController& wash, const FaceOnStage& face) {
  wash.bottleRest = Beside(face, kBottleDepth, 0.3f);
  SceneObject& bottle = Tool(stage, "spraybottle", wash.bottleRest, face);
  SceneObject& body = Shape(bottle, "BottleBody", engine::Mesh::Cylinder(0.45f, 1.6f),
                            {ToolMaterial(&GameController::soapBottle, "soapBottle", art::palette::Aqua)});
  body.AddComponent<engine::Animator>().SetController(Squeeze());
  Shape(body, "Cap", engine::Mesh::Cylinder(0.25f, 0.5f), {scenekit::Plain("BottleCap", art::palette::Candy)}, {0, 1.0f, 0});
  Shape(body, "Label", engine::Mesh::Cube({0.7f, 0.6f, 0.05f}), {scenekit::Plain("BottleLabel", art::palette::Cream)},
        {0, 0, 0.46f});
  wash.sprayCollider = &Reach(bottle, "sprayCollider", face, wash, true);
  wash.BubbleParticles =
      &scenekit::Effect(bottle, "BubbleParticles", {0.0f, 1.2f, -0.5f}, scenekit::EffectLook::Stream(art::palette::Foam));
  wash.spraybottle = &bottle;
  wash.Spraybottle = &bottle;
}

void BuildRemover(SceneObject& stage, FaceCleaningController& wash, const FaceOnStage& face) {
  wash.removerRest = Beside(face, kRemoverDepth, 0.6f);
  // It waits off screen until the spray is done.
  SceneObject& remover =
      Tool(stage, "MainRemover", wash.removerRest + Vec3(8.0f, 0.0f, 0.0f), face);
  SceneObject& head = Shape(remover, "ShowerHead", engine::Mesh::Cylinder(0.6f, 0.35f),
                            {ToolMaterial(&GameController::shower, "shower", art::palette::Steel)});
  head.transform.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  Shape(remover, "Handle", engine::Mesh::Cylinder(0.18f, 1.6f), {scenekit::Plain("ShowerHandle", art::palette::SteelDark)},
        {0, -1.0f, 0});
  wash.bubbleRemoverCollider = &Reach(remover, "bubbleRemoverCollider", face, wash, false);
  auto& water = remover.AddComponent<engine::AudioSource>();
  water.clip = engine::AudioClip::Make("ShowerWater", 2.0f);
  water.loop = true;
  wash.ShowerSound = &water;
  wash.PopParticles =
      &scenekit::Effect(remover, "PopParticles", {0.0f, 0.0f, -0.5f}, scenekit::EffectLook::Stream(art::palette::Water));
  wash.MainRemover = &remover;
  wash.Mainremover = &remover;
}

// A point of the face on a grid of `columns` by `rows`, a little in front of it.
Vec3 OnFace(const FaceOnStage& face, int column, int columns, int row, int rows, float lift) {
  const float x = (static_cast<float>(column) + 0.5f) / static_cast<float>(columns) - 0.5f;
  const float y = (static_cast<float>(row) + 0.5f) / static_cast<float>(rows) - 0.5f;
  return face.centre + Vec3(x * face.size.x * 0.9f, y * face.size.y * 0.9f, lift);
}

void BuildSpots(SceneObject& stage, const FaceOnStage& face) {
  const MaterialPtr foamLook = scenekit::Plain("FaceFoam", art::palette::Foam);
  SceneObject& spots = stage.CreateChild("FaceSpots");
  constexpr int kColumns = 5;
  for (int i = 0; i < kSpots; ++i) {
    SceneObject& spot = spots.CreateChild("Spot" + std::to_string(i));
    spot.SetTag("Bubble");
    spot.transform.SetLocalPosition(OnFace(face, i % kColumns, kColumns, i / kColumns, kSpots / kColumns, 0.3f));
    spot.AddComponent<engine::BoxCollider>().SetSize(
        {face.size.x * 0.9f / kColumns, face.size.y * 0.9f / (kSpots / kColumns), 2.0f});
    SceneObject& foam = spot.CreateChild("Foam");
    for (int puff = 0; puff < 3; ++puff)
      Shape(foam, "Puff" + std::to_string(puff), engine::Mesh::Sphere(0.22f, 8, 4), {foamLook},
            {0.18f * static_cast<float>(puff - 1), 0.12f * static_cast<float>(puff % 2), 0.1f});
    foam.SetActive(false);
  }
}

void BuildBubbles(SceneObject& stage, FaceCleaningController& wash, const FaceOnStage& face) {
  const MaterialPtr look = scenekit::Plain("FaceBubble", art::palette::Water.WithAlpha(0.55f), engine::Material::kSeeThrough);
  SceneObject& bubbles = stage.CreateChild("Bubbles");
  constexpr int kColumns = 20;
  for (int i = 0; i < kBubbles; ++i) {
    SceneObject& bubble = Shape(bubbles, "Bubble" + std::to_string(i), engine::Mesh::Sphere(0.13f, 8, 4), {look},
                                OnFace(face, i % kColumns, kColumns, i / kColumns, kBubbles / kColumns, 0.4f));
    bubble.SetTag("Pop");
    auto& box = bubble.AddComponent<engine::BoxCollider>();
    box.SetSize({0.2f, 0.2f, 2.0f});
    box.SetEnabled(false);
    wash.Bubbles.emplace_back(&bubble);
  }
  bubbles.SetActive(false);
}

void BuildFaceCleaning(SceneObject& root) {
  auto& wash = root.AddComponent<FaceCleaningController>();
  // One dirty face for the level: the one the salon shows before the wash, painted on the
  // cat's tone.
  const LevelManager* levels = LevelManager::Instance.Get();
  const GameController* game = GameController::instance.Get();
  wash.DirtyFace = levels && levels->dirtyFaceTexture ? levels->dirtyFaceTexture
                                                      : art::DirtyFace(game ? game->skinToneIndex : 0);
  auto& ambience = root.AddComponent<engine::AudioSource>();
  ambience.clip = engine::AudioClip::Make("FaceWashAmbience", 6.0f);
  ambience.loop = true;

  SceneObject& stage = root.CreateChild("ToolStage");
  const engine::Quat turn = engine::QuatFromEuler(kFaceTurn) * engine::QuatFromEuler({0.0f, 180.0f, 0.0f});
  stage.transform.SetLocalPosition(kFacePose);
  stage.transform.SetLocalRotation(turn);
  const FaceOnStage face = FindFace(turn);
  BuildSpots(stage, face);
  BuildBubbles(stage, wash, face);
  BuildBottle(stage, wash, face);
  BuildRemover(stage, wash, face);
}

}  // namespace

void RegisterFaceCleaningTemplate(engine::World& world) {
  world.Templates().Register("FaceCleaningController", BuildFaceCleaning);
}
