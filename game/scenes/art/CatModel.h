#pragma once

#include <memory>

#include "engine/animator.h"
#include "engine/material.h"
#include "engine/scene_object.h"
#include "game/scenes/art/CatFaceLayout.h"

namespace art {

// The materials the cat is drawn with; the game controller swaps their textures.
struct CatMaterials {
  std::shared_ptr<engine::Material> face, faceOverlay, faceDefaultOverlay, body, faceSkin;
  std::shared_ptr<engine::Material> dressTop, dressBottom, bow, neckBand, bowBand;
};

// The parts of the built cat that the scene hands to the game controller.
struct CatParts {
  engine::SceneObject* root = nullptr;
  engine::SceneObject* body = nullptr;
  engine::SceneObject* face = nullptr;         // paintable face
  engine::SceneObject* displayFace = nullptr;  // skinned display face
  engine::SceneObject* stencilFace = nullptr;
  engine::SceneObject* hair = nullptr;
  engine::SceneObject* lashLeft = nullptr;
  engine::SceneObject* lashRight = nullptr;
  engine::SceneObject* pimples = nullptr;
  engine::SceneObject* clothes = nullptr;
  engine::Animator* animator = nullptr;
};

CatMaterials MakeCatMaterials();
// A cat of simple shapes under `parent`: body, head, ears, tail, two faces, lashes,
// hair and clothes, with its animator ("Idle", "EyeBlink", "ExtendedlashBlink",
// "FinishAnim"). Its face looks along its local -Z.
CatParts BuildCat(engine::SceneObject& parent, const CatMaterials& materials);
// Where a point of the face picture lies on the head, `lift` out from it, from the face's
// origin: the place of the face's parts and of the `pimples` holder.
engine::Vec3 PointOnFace(face::Point point, float lift);
// Dresses a cat that no game controller dresses (the entrance's): one of the fur tones,
// a clear face overlay and the first dress.
void WearFur(const CatMaterials& materials, int tone);

}  // namespace art
