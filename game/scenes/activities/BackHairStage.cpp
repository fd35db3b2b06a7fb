#include "game/scenes/activities/BackHairStage.h"

#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "game/core/GameController.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/FrontHairStage.h"
#include "game/scenes/activities/HairCleaningTemplate.h"
#include "game/scenes/art/Palette.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"

namespace back_hair {

namespace {

using engine::SceneObject;
using engine::Vec3;
using scenekit::Picture;
using scenekit::Plain;
using scenekit::Shape;

void PlaceLikeTheFringe(engine::Transform& transform, Vec3 localOnStage) {
  transform.SetLocalEulerAngles(hair_cleaning::kFrontHairEuler);
  transform.SetLocalScale(Vec3(hair_cleaning::kFrontHairScale));
  transform.SetLocalPosition(hair_cleaning::kFrontHairPosition +
                             transform.LocalRotation() * (hair_cleaning::kFrontHairScale * (localOnStage - front_hair::kPlaneAt)));
}

}  // namespace

Stage BuildStage(SceneObject& root, const art::BackHairArt& art) {
  SceneObject& stage = root.CreateChild("Stage");
  PlaceLikeTheFringe(stage.transform, Vec3(0.0f));
  Shape(stage, "Backdrop", engine::Mesh::Quad(60.0f, 60.0f),
        {Plain("Backdrop", art::palette::Blush, engine::Material::kUnlit)}, kPlaneAt + Vec3(0.0f, 0.0f, 6.0f));
  Shape(stage, "HeadFromBehind", engine::Mesh::Quad(6.0f, 6.0f), {Picture("Head", art.head)},
        kPlaneAt + Vec3(0.0f, 2.6f, 0.3f));
  engine::Camera* closeUp = nullptr;
  if (GameController* game = GameController::instance.Get())
    if (SceneObject* camera = game->MainCamera2D.Get()) closeUp = camera->GetComponent<engine::Camera>();
  return {stage, closeUp};
}

SceneObject& HairPlane(SceneObject& stage, const char* name, const art::BackHairArt::TexturePtr& hair,
                       const art::BackHairArt::TexturePtr& over) {
  SceneObject& plane = Shape(stage, name, engine::Mesh::Quad(kPlaneSize, kPlaneSize),
                             {Picture(std::string(name) + "Hair", hair), Picture(std::string(name) + "Over", over)}, kPlaneAt);
  plane.AddComponent<paint::Paintable>().SetEnabled(false);
  auto& worked = plane.AddComponent<paint::PaintableTexture>();
  worked.slot = 1;
  worked.SetEnabled(false);
  plane.SetActive(false);
  return plane;
}

void EnsureHolder(engine::Scene& scene, GameController& game) {
  if (game.BackHairSprite) return;
  SceneObject& back = scene.CreateObject("BackHairSprite");
  PlaceLikeTheFringe(back.transform, kPlaneAt);
  auto& renderer = back.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMesh(engine::Mesh::Quad(kPlaneSize, kPlaneSize));
  renderer.SetSharedMaterials({Plain("Braid", engine::Color::White, engine::Material::kUnlit),
                               Plain("BraidColour", engine::Color::White.WithAlpha(0.0f), engine::Material::kUnlit)});
  renderer.SetEnabled(false);
  back.SetActive(false);
  game.BackHairSprite = &back;
}

}  // namespace back_hair
