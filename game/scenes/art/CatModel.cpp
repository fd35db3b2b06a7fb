#include "game/scenes/art/CatModel.h"

#include "engine/mesh.h"
#include "engine/mesh_renderer.h"

namespace art {

namespace {

std::shared_ptr<engine::Material> Tinted(const char* name, engine::Color color) {
  auto material = engine::Material::Create(engine::Material::kLit, name);
  material->SetMainColor(color);
  return material;
}

engine::SceneObject& Part(engine::SceneObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                          std::shared_ptr<engine::Material> material, engine::Vec3 position,
                          engine::Vec3 scale = engine::Vec3(1.0f)) {
  engine::SceneObject& part = parent.CreateChild(name);
  part.transform.SetLocalPosition(position);
  part.transform.SetLocalScale(scale);
  auto& renderer = part.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMesh(std::move(mesh));
  renderer.SetSharedMaterial(std::move(material));
  return part;
}

std::shared_ptr<engine::AnimatorController> CatMoves() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {
      {"Idle", 2.0f, true},
      {"EyeBlink", 0.5f, false},
      {"EyeClose", 0.5f, false},  // held closed until the next state is played
      {"ExtendedlashBlink", 0.6f, false},
      {"FinishAnim", 2.0f, false},
  };
  controller->defaultState = "Idle";
  for (const char* move : {"EyeBlink", "ExtendedlashBlink", "FinishAnim"})
    controller->transitions.push_back({move, "Idle", {}, 1.0f});
  return controller;
}

}  // namespace

CatMaterials MakeCatMaterials() {
  CatMaterials m;
  m.face = Tinted("FaceMaterial", engine::Color::White);
  m.faceOverlay = engine::Material::Create(engine::Material::kSeeThrough, "FaceOverlayMaterial");
  m.faceDefaultOverlay = engine::Material::Create(engine::Material::kSeeThrough, "faceDefaultOverlayMaterial");
  m.body = Tinted("bodyMaterial", engine::Color::White);
  m.faceSkin = Tinted("faceMaterialSkin", engine::Color::White);
  m.dressTop = Tinted("DressTop", engine::Color::White);
  m.dressBottom = Tinted("Dressbottom", engine::Color::White);
  m.bow = Tinted("Bow", engine::Color::White);
  m.neckBand = Tinted("NecKBand", engine::Color::White);
  m.bowBand = Tinted("BowBand", engine::Color::White);
  return m;
}

CatParts BuildCat(engine::SceneObject& parent, const CatMaterials& m) {
  CatParts parts;
  engine::SceneObject& cat = parent.CreateChild("Cat");
  parts.root = &cat;
  parts.body = &Part(cat, "CatBody", engine::Mesh::Capsule(2.2f, 7.0f), m.body, {0, 4.0f, 0});
  Part(cat, "Tail", engine::Mesh::Cylinder(0.4f, 5.0f), m.body, {0, 3.0f, 3.0f}, {1, 1, 1});
  engine::SceneObject& head = *parts.body;
  // Set back a little, so that the faces and what sits on them lie in front of it.
  Part(head, "Head", engine::Mesh::Sphere(2.6f), m.body, {0, 4.5f, 0.3f});
  Part(head, "EarLeft", engine::Mesh::Cube({0.9f, 1.6f, 0.4f}), m.body, {-1.5f, 7.0f, 0});
  Part(head, "EarRight", engine::Mesh::Cube({0.9f, 1.6f, 0.4f}), m.body, {1.5f, 7.0f, 0});

  // Both faces look along the cat's -Z, as the quads do, so the front of their pictures
  // faces whoever the cat faces.
  parts.face = &Part(head, "FACE", engine::Mesh::Quad(3.6f, 3.0f), m.face, {0, 4.4f, -2.45f});
  engine::SceneObject& display = head.CreateChild("FACE2");
  display.transform.SetLocalPosition({0, 4.4f, -2.5f});
  auto& skinned = display.AddComponent<engine::SkinnedMeshRenderer>();
  skinned.SetSharedMesh(engine::Mesh::Quad(3.6f, 3.0f));
  skinned.SetSharedMaterials({m.faceSkin, m.faceOverlay});
  parts.displayFace = &display;

  engine::SceneObject& stencils = head.CreateChild("StencilFace");
  for (const char* name : {"StencilLeft", "StencilRight"})
    Part(stencils, name, engine::Mesh::Quad(1.4f, 1.0f), m.faceSkin, {name[7] == 'L' ? -0.9f : 0.9f, 4.8f, -2.55f});
  stencils.SetActive(false);
  parts.stencilFace = &stencils;

  const auto lash = Tinted("Lash", engine::Color::Black);
  parts.lashLeft = &Part(head, "extendedLashLeft", engine::Mesh::Cube({0.9f, 0.15f, 0.1f}), lash, {-0.9f, 5.3f, -2.6f});
  parts.lashRight = &Part(head, "extendedLashRight", engine::Mesh::Cube({0.9f, 0.15f, 0.1f}), lash, {0.9f, 5.3f, -2.6f});
  parts.lashLeft->SetActive(false);
  parts.lashRight->SetActive(false);
  parts.pimples = &Part(head, "pimples", engine::Mesh::Quad(2.0f, 1.0f), Tinted("Pimples", engine::Color::Red), {0, 3.8f, -2.6f});
  parts.pimples->SetActive(false);
  parts.hair = &Part(head, "ActiveHairs", engine::Mesh::Sphere(1.4f), Tinted("Hair", {0.9f, 0.6f, 0.3f, 1}), {0, 6.6f, 0});

  engine::SceneObject& clothes = cat.CreateChild("TopBottomCostume");
  Part(clothes, "Top", engine::Mesh::Cylinder(2.4f, 2.5f), m.dressTop, {0, 4.5f, 0});
  Part(clothes, "Bottom", engine::Mesh::Cylinder(2.45f, 1.6f), m.dressBottom, {0, 2.6f, 0});
  parts.clothes = &clothes;

  auto& animator = cat.AddComponent<engine::Animator>();
  animator.SetController(CatMoves());
  parts.animator = &animator;
  return parts;
}

}  // namespace art
