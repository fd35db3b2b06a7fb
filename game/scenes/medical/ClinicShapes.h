#pragma once

#include <memory>
#include <string>

#include "engine/mesh.h"
#include "engine/scene_object.h"
#include "game/scenes/SceneKit3D.h"

namespace clinic {

// A mesh drawn with one material, posed in its parent: the scene kit's shape, turned
// and sized as the clinic's props need.
engine::SceneObject& Piece(engine::SceneObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                           scenekit::MaterialPtr material, engine::Vec3 at, engine::Vec3 turn = engine::Vec3(0.0f),
                           engine::Vec3 scale = engine::Vec3(1.0f));

// The clinic's materials: flat colours, lit, unlit or see-through.
inline scenekit::MaterialPtr Lit(const std::string& name, engine::Color colour) {
  return scenekit::Plain(name, colour);
}
inline scenekit::MaterialPtr Unlit(const std::string& name, engine::Color colour) {
  return scenekit::Plain(name, colour, engine::Material::kUnlit);
}
inline scenekit::MaterialPtr SeeThrough(const std::string& name, engine::Color colour) {
  return scenekit::Plain(name, colour, engine::Material::kSeeThrough);
}

}  // namespace clinic
