#include "game/scenes/activities/EyePaintingTemplates.h"

#include <functional>

#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/particles.h"
#include "game/activities/makeover/EyePaintingLayer1.h"
#include "game/activities/makeover/EyePaintingLayer2.h"
#include "game/activities/makeover/SimpleEyePaintingLayer.h"
#include "game/core/GameController.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/art/EyePatterns.h"
#include "game/scenes/art/PaintBrushModel.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/finger_updater.h"
#include "kits/touch/manual_translator.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

// Where the activity puts the painter at rest and its bristles, in the activity's space.
const Vec3 kPainterRest{-2.8125f, 0.072f, 2.87f};
const Vec3 kBristlesRest{-0.00216f, 0.0445f, -0.06f};
// The brush waits below the face, a little in front of it: in the close-up, rubbing
// upwards brings it onto the eyes, where it meets the face.
const Vec3 kRestFromFace{-1.0f, -2.5f, 0.8f};
// Where the face is when the scene has none to read (a template's own copy).
const Vec3 kFaceWithoutScene{-2.4f, 23.0f, 49.0f};
constexpr float kBrushRadius = 0.8f;

std::shared_ptr<engine::Material> BrushSkin() {
  if (GameController* game = GameController::instance.Get())
    if (game->paintBrush) return game->paintBrush;
  return engine::Material::Create(engine::Material::kLit, "paintBrush");
}

void BuildTrail(SceneObject& tip, EyePaintingLayerBase& activity) {
  scenekit::EffectLook look = scenekit::EffectLook::Stream({1.0f, 0.75f, 0.9f, 1.0f});
  look.emissionRate = 40.0f;
  look.speed = 0.6f;
  look.size = 0.12f;
  look.spread = 60.0f;
  engine::ParticleEffect& effect = scenekit::Effect(tip, "Trailparticle", engine::Vec3(0.0f), look);
  effect.Object().transform.SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  activity.Trailparticle = &effect;
}

void BuildPainter(SceneObject& root, EyePaintingLayerBase& activity) {
  SceneObject& painter = root.CreateChild("Painter");
  painter.transform.SetLocalPosition(kPainterRest);
  painter.AddComponent<touch::FingerUpdater>().SetEnabled(false);
  painter.AddComponent<touch::ManualTranslator>();
  painter.SetActive(false);
  activity.Painter = &painter;

  SceneObject& brush = painter.CreateChild("Brush");
  brush.transform.SetLocalPosition(kBristlesRest);
  // The handle leans out of the face towards the camera and to the side, as a hand holds it.
  brush.transform.SetLocalEulerAngles({35.0f, 0.0f, 25.0f});
  auto& model = brush.AddComponent<engine::SkinnedMeshRenderer>();
  model.SetSharedMesh(art::PaintBrushModel());
  auto bristles = engine::Material::Create(engine::Material::kLit, "Bristles");
  bristles->SetMainColor({0.35f, 0.22f, 0.18f, 1.0f});
  model.SetSharedMaterials({BrushSkin(), bristles});

  SceneObject& tip = brush.CreateChild("PAINT");
  auto& sphere = tip.AddComponent<paint::SphereBrush>();
  sphere.radius = kBrushRadius;
  activity.PAINT = &tip;
  // With a mouse, the bristles go to where the player presses.
  painter.GetComponent<touch::ManualTranslator>()->tip = &tip;
  BuildTrail(tip, activity);
}

template <class Member>
void Register(engine::World& world, const char* name, std::function<void(Member&)> extra = {}) {
  world.Templates().Register(name, [extra](SceneObject& root) {
    GameController* game = GameController::instance.Get();
    const Vec3 face = game && game->FACE ? game->FACE->transform.Position() : kFaceWithoutScene;
    root.transform.SetLocalPosition(face + kRestFromFace - kPainterRest - kBristlesRest);
    auto& activity = root.AddComponent<Member>();
    activity.blendInSpeed = 0.2f;
    activity.ease = tween::Ease::OutQuad;
    BuildPainter(root, activity);
    if (extra) extra(activity);
  });
}

}  // namespace

void RegisterSimpleEyePaintingTemplate(engine::World& world) {
  Register<SimpleEyePaintingLayer>(world, "SimpleEyePaintingLayer",
                                   [](SimpleEyePaintingLayer& simple) { simple.eyePaints = art::EyePatterns().simple; });
}

void RegisterEyePaintingLayer1Template(engine::World& world) { Register<EyePaintingLayer1>(world, "EyePaintingLayer1"); }

void RegisterEyePaintingLayer2Template(engine::World& world) { Register<EyePaintingLayer2>(world, "EyePaintingLayer2"); }

void RegisterEyePaintingTemplates(engine::World& world) {
  RegisterSimpleEyePaintingTemplate(world);
  RegisterEyePaintingLayer1Template(world);
  RegisterEyePaintingLayer2Template(world);
}
