/*
 * Sets up the close-up in which front hair is worked on, and the holder that carries the result on
 * the cat. The stage is placed so that its hair plane lands where kept hair hangs, then filled
 * from back to front with wall, head and hair. The holder is made apart from the stage, in the
 * main scene, and starts hidden.
 */
#include "game/scenes/activities/FrontHairStage.h"

#include "engine/mesh.h"
#include "game/core/GameController.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/HairCleaningTemplate.h"
#include "game/scenes/art/Palette.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"

namespace front_hair {

namespace {

using engine::SceneObject;
using engine::Vec3;
using scenekit::Picture;
using scenekit::Plain;
using scenekit::Shape;

}  // namespace

void PlaceStage(engine::Transform& stage) {
  stage.SetLocalEulerAngles(hair_cleaning::kFrontHairEuler);
  stage.SetLocalScale(Vec3(hair_cleaning::kFrontHairScale));
  // Subtracting the turned and scaled plane offset leaves kPlaneAt exactly on kFrontHairPosition.
  // The turn must be set before this line, which reads it back.
  stage.SetLocalPosition(hair_cleaning::kFrontHairPosition -
                         stage.LocalRotation() * (hair_cleaning::kFrontHairScale * kPlaneAt));
}

Stage BuildStage(SceneObject& root, const art::FrontHairArt& art) {
  SceneObject& stage = root.CreateChild("Stage");
  PlaceStage(stage.transform);
  // The close-up's own wall, so the salon behind never shows around the head.
  Shape(stage, "Backdrop", engine::Mesh::Quad(60.0f, 60.0f),
        {Plain("Backdrop", art::palette::Blush, engine::Material::kUnlit)}, kPlaneAt + Vec3(0.0f, 0.0f, 6.0f));
  Shape(stage, "Head", engine::Mesh::Quad(kPlaneSize + 1.0f, kPlaneSize + 1.0f), {Picture("Head", art.head)},
        kPlaneAt + kHeadPictureFromPlane);
  SceneObject& plane = Shape(stage, "SpritePlane", engine::Mesh::Quad(kPlaneSize, kPlaneSize),
                             {Picture("NormalHair", art.neat), Picture("RoughHairs", art.shaggy)}, kPlaneAt);
  plane.AddComponent<paint::Paintable>().SetEnabled(false);
  auto& strands = plane.AddComponent<paint::PaintableTexture>();
  // Paint goes to the strands in slot 1, so wiping them leaves the neat fringe in slot 0
  // untouched.
  strands.slot = 1;
  strands.SetEnabled(false);

  // Stays null without a game controller or its 2D camera, so users of the returned stage must
  // allow for that.
  engine::Camera* closeUp = nullptr;
  if (GameController* game = GameController::instance.Get())
    if (SceneObject* camera = game->MainCamera2D.Get()) closeUp = camera->GetComponent<engine::Camera>();
  return {stage, plane, closeUp};
}

paint::BlendMode WipeStrands() {
  return {paint::BlendKind::Replace, engine::Color::Clear, nullptr, engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f)};
}

void EnsureHolder(engine::Scene& scene, GameController& game) {
  // A second call keeps the existing holder and whatever hangs on it.
  if (game.FrontHairSprite) return;
  SceneObject& front = scene.CreateObject("FrontHairSprite");
  kept_hair::HangBeforeFace(front, game, kHead, kFringe);
  front.SetActive(false);
  game.FrontHairSprite = &front;
}

}  // namespace front_hair
