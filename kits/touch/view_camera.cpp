#include "kits/touch/view_camera.h"

#include "engine/camera.h"
#include "engine/world.h"

namespace touch {

engine::Camera& ViewCamera(const engine::Ref<engine::Camera>& chosen, engine::World& world) {
  if (engine::Camera* camera = chosen.Get()) return *camera;
  if (engine::Camera* main = engine::Camera::Main(world)) return *main;
  // The close-ups switch the salon camera off: the touch then goes through the camera
  // drawn on top, the one the player is looking through.
  const auto cameras = engine::Camera::Enabled(world);
  if (!cameras.empty()) return *cameras.back();
  throw engine::MissingObject("no camera was set and no camera is on");
}

}  // namespace touch
