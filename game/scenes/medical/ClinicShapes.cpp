#include "game/scenes/medical/ClinicShapes.h"

#include "engine/mesh_renderer.h"

namespace clinic {

namespace {
MaterialPtr Made(std::string_view shader, const std::string& name, engine::Color colour) {
  auto material = engine::Material::Create(shader, name);
  material->SetMainColor(colour);
  return material;
}
}  // namespace

MaterialPtr Lit(const std::string& name, engine::Color colour) { return Made(engine::Material::kLit, name, colour); }

MaterialPtr Unlit(const std::string& name, engine::Color colour) {
  return Made(engine::Material::kUnlit, name, colour);
}

MaterialPtr SeeThrough(const std::string& name, engine::Color colour) {
  return Made(engine::Material::kSeeThrough, name, colour);
}

engine::SceneObject& Piece(engine::SceneObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                           MaterialPtr material, engine::Vec3 at, engine::Vec3 turn, engine::Vec3 scale) {
  engine::SceneObject& piece = parent.CreateChild(name);
  piece.transform.SetLocalPosition(at);
  piece.transform.SetLocalEulerAngles(turn);
  piece.transform.SetLocalScale(scale);
  auto& renderer = piece.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMesh(std::move(mesh));
  renderer.SetSharedMaterial(std::move(material));
  return piece;
}

}  // namespace clinic
