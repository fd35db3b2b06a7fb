/*
 * Has the scene kit make and place a shape, then sets its turn and scale on the local transform,
 * so callers give both in the parent's space.
 */
#include "game/scenes/medical/ClinicShapes.h"

namespace clinic {

engine::SceneObject& Piece(engine::SceneObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                           scenekit::MaterialPtr material, engine::Vec3 at, engine::Vec3 turn, engine::Vec3 scale) {
  engine::SceneObject& piece = scenekit::Shape(parent, name, std::move(mesh), {std::move(material)}, at);
  piece.transform.SetLocalEulerAngles(turn);
  piece.transform.SetLocalScale(scale);
  return piece;
}

}  // namespace clinic
