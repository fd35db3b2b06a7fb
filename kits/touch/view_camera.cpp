#include "kits/touch/view_camera.h"

#include "engine/world.h"

namespace touch {

engine::Camera& ViewCamera(const engine::Ref<engine::Camera>& chosen, engine::World& world) {
  if (engine::Camera* camera = chosen.Get()) return *camera;
  if (engine::Camera* main = engine::Camera::Main(world)) return *main;
  throw engine::MissingObject("no camera was set and there is no main camera");
}

}  // namespace touch
