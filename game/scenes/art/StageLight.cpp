/*
 * Sets a world's directional light from the horizontal part of the camera's view, which must not
 * be zero.
 */
#include "game/scenes/art/StageLight.h"

#include "engine/renderer.h"

namespace art {

void LightFromTheCamera(engine::World& world, const engine::Vec3& cameraLooks) {
  engine::DirectionalLight light;
  const engine::Vec3 level = glm::normalize(engine::Vec3(cameraLooks.x, 0.0f, cameraLooks.z));
  const engine::Vec3 side = glm::cross(level, engine::Vec3(0, 1, 0));
  // Looking along (0, 0, -1) gives side (1, 0, 0) and direction (0.25, -0.55, -1).
  light.direction = level + engine::Vec3(0, -0.55f, 0) + side * 0.25f;
  light.ambient = 0.5f;
  world.Module<engine::Renderer>().SetLight(light);
}

}  // namespace art
