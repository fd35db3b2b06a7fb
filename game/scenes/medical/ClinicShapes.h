#pragma once

#include <memory>
#include <string>

#include "engine/color.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/scene_object.h"

// The building blocks the vet's clinic is drawn with: plain materials and pieces of
// mesh placed under a parent.
namespace clinic {

using MaterialPtr = std::shared_ptr<engine::Material>;

MaterialPtr Lit(const std::string& name, engine::Color colour);
MaterialPtr Unlit(const std::string& name, engine::Color colour);
MaterialPtr SeeThrough(const std::string& name, engine::Color colour);

// A mesh drawn with one material, posed in its parent.
engine::SceneObject& Piece(engine::SceneObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                           MaterialPtr material, engine::Vec3 at, engine::Vec3 turn = engine::Vec3(0.0f),
                           engine::Vec3 scale = engine::Vec3(1.0f));

}  // namespace clinic
